#pragma once

#include "engine/renderer/TextRasterizer.h"

namespace qz {

// Estimates the size from the font size and marks each glyph as a box, so layouts and tests see
// plausible sizes without any font library.
class HeadlessTextRasterizer : public TextRasterizer {
  public:
    Size measure(const std::string& fontPath, float fontSize, const std::string& text) override;
    bool rasterize(const std::string& fontPath, float fontSize, const std::string& text,
                   TextBitmap& out) override;

  private:
    static int countGlyphs(const std::string& text);
};

}  // namespace qz

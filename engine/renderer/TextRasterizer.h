#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Types.h"

namespace qz {

// Straight-alpha RGBA pixels, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Turns a line of TTF text into a bitmap of white glyphs that a Text node tints. This base class
// is the headless one: it estimates the size from the font size and marks each glyph as a box, so
// layouts and tests see plausible sizes without any font library. A drawing backend installs
// a real one with setInstance.
class TextRasterizer {
  public:
    TextRasterizer() = default;
    virtual ~TextRasterizer() = default;

    // Never null; the headless one until a backend installs another.
    static TextRasterizer* getInstance();
    // Not owned; null puts the headless one back.
    static void setInstance(TextRasterizer* rasterizer);

    // The size in design pixels the text takes; fontPath is a full path ("" when not found).
    virtual Size measure(const std::string& fontPath, float fontSize, const std::string& text);
    // False, with the bitmap left empty, when nothing can be drawn.
    virtual bool rasterize(const std::string& fontPath, float fontSize, const std::string& text,
                           TextBitmap& out);

  private:
    static int countGlyphs(const std::string& text);
};

}  // namespace qz

#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/renderer/TextRasterizer.h"

namespace qz {

struct StbFont;

// TTF text through stb_truetype: white glyphs with straight alpha, measured as SDL_ttf measures
// on the desktop (a whole pixel size, its rounding of heights and advances), so that layouts fit
// alike. A font that cannot be opened is reported once and its text falls back to the fallback.
class StbTextRasterizer : public TextRasterizer {
  public:
    StbTextRasterizer();
    ~StbTextRasterizer() override;
    StbTextRasterizer(const StbTextRasterizer&) = delete;
    StbTextRasterizer& operator=(const StbTextRasterizer&) = delete;

    Size measure(const std::string& fontPath, float fontSize, const std::string& text) override;
    bool rasterize(const std::string& fontPath, float fontSize, const std::string& text,
                   TextBitmap& out) override;

  private:
    // Read once per file; null when it cannot be.
    const StbFont* font(const std::string& fontPath);

    std::map<std::string, std::unique_ptr<StbFont>> _fonts;
};

}  // namespace qz

#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/renderer/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace qz {

// TTF text through SDL_ttf: white glyphs with straight alpha. A font that cannot be opened is
// reported once and its text falls back to the headless boxes, so layouts keep their shape.
// Install it with TextRasterizer::setInstance after SDL starts, and remove it before it goes.
class SdlTextRasterizer : public TextRasterizer {
  public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Size measure(const std::string& fontPath, float fontSize, const std::string& text) override;
    bool rasterize(const std::string& fontPath, float fontSize, const std::string& text,
                   TextBitmap& out) override;

  private:
    // Opened once per file and whole pixel size; null when it cannot be.
    TTF_Font* font(const std::string& fontPath, float fontSize);

    bool _ready = false;
    // By file, then by pixel size: finding a font copies no path.
    std::map<std::string, std::map<int, TTF_Font*>> _fonts;
    std::set<std::string> _reported;
};

}  // namespace qz

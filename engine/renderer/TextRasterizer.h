#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qz {

// Straight-alpha RGBA pixels, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Turns a line of TTF text into a bitmap of white glyphs that a Text node tints. A drawing backend
// installs its own; the fallback (the headless backend's estimate) serves while none is, and
// without either, text takes no room and draws nothing.
class TextRasterizer {
  public:
    TextRasterizer() = default;
    virtual ~TextRasterizer() = default;

    // Never null: the installed one, else the fallback, else one that draws nothing.
    static TextRasterizer* getInstance();
    // Not owned; null puts the fallback back.
    static void setInstance(TextRasterizer* rasterizer);
    // Not owned.
    static void setFallback(TextRasterizer* rasterizer);
    // Never null: the fallback, or one that draws nothing.
    static TextRasterizer* getFallback();

    // The size in design pixels the text takes; fontPath is a full path ("" when not found).
    virtual Size measure(const std::string& fontPath, float fontSize, const std::string& text);
    // False, with the bitmap left empty, when nothing can be drawn.
    virtual bool rasterize(const std::string& fontPath, float fontSize, const std::string& text,
                           TextBitmap& out);
};

}  // namespace qz

/*
 * Estimates the size of a text from its glyph count and font size, and paints a white box for each
 * glyph except spaces. The bitmap takes its size from the same measurement that layouts ask for,
 * so the two agree. The font path has no influence, and the text is treated as a single line.
 */
#include "backend/headless/HeadlessTextRasterizer.h"

#include <algorithm>
#include <cmath>

namespace qz {

namespace {

// Typical proportions of a sans-serif face: glyphs about 0.6 em wide, lines 1.2 em high.
constexpr float GLYPH_WIDTH_EM = 0.6f;
constexpr float LINE_HEIGHT_EM = 1.2f;

}  // namespace

int HeadlessTextRasterizer::countGlyphs(const std::string& text) {
    // UTF-8 continuation bytes do not start a glyph.
    return static_cast<int>(std::count_if(text.begin(), text.end(), [](char c) {
        // Continuation bytes have 10 as their top bits. A two-byte character such as C3 A9 counts
        // once: C3 masks to C0 and is counted, A9 masks to 80 and is not.
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

Size HeadlessTextRasterizer::measure(const std::string&, float fontSize, const std::string& text) {
    const float size = std::max(fontSize, 0.f);
    // Size 21 with 3 glyphs gives 37.8 by 25.2, rounded up to 38 by 26. Empty text has zero width
    // but keeps its line height.
    return Size(std::ceil(size * GLYPH_WIDTH_EM * countGlyphs(text)),
                std::ceil(size * LINE_HEIGHT_EM));
}

bool HeadlessTextRasterizer::rasterize(const std::string& fontPath, float fontSize,
                                       const std::string& text, TextBitmap& out) {
    const Size size = measure(fontPath, fontSize, text);
    out.width = static_cast<int>(size.width);
    out.height = static_cast<int>(size.height);
    out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
    // Empty text or a size of zero or less ends here with an empty bitmap. It also guards the
    // division below, since a non-zero width means at least one glyph.
    if (out.width == 0 || out.height == 0) {
        out.rgba.clear();
        out.width = out.height = 0;
        return false;
    }
    const int glyphs = countGlyphs(text);
    // For a width of 38 and 3 glyphs the cell is 12 and the margin 2, so the boxes cover columns
    // 2-9, 14-21 and 26-33, and the 2 columns left over stay transparent.
    const int cell = out.width / glyphs;
    const int margin = std::max(1, cell / 6);
    int glyph = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) {
            continue;
        }
        if (c != ' ') {
            for (int y = margin; y < out.height - margin; ++y) {
                for (int x = glyph * cell + margin; x < (glyph + 1) * cell - margin; ++x) {
                    std::fill_n(&out.rgba[(static_cast<size_t>(y) * out.width + x) * 4], 4, 255);
                }
            }
        }
        // Spaces advance too, leaving a gap one cell wide.
        ++glyph;
    }
    return true;
}

}  // namespace qz

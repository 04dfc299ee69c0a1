#include "backend/stb/StbTextRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Utf8.h"
#include "engine/platform/FileUtils.h"
#include "stb_truetype.h"

namespace qz {

struct StbFont {
    std::vector<uint8_t> bytes;
    stbtt_fontinfo info{};
    int unitsPerEm = 0;
    int ascender = 0;
    int descender = 0;
};

namespace {

// SDL_ttf measures in FreeType's fixed point: 16.16 scales, 26.6 pixels, rounded as FreeType does.
int64_t divFix(int64_t a, int64_t b) {
    return ((a << 16) + b / 2) / b;
}

int64_t mulFix(int64_t a, int64_t b) {
    const int64_t magnitude = (std::abs(a) * b + 0x8000) >> 16;
    return a < 0 ? -magnitude : magnitude;
}

int floorPixel(int64_t v) {
    return static_cast<int>(v >= 0 ? v / 64 : -((-v + 63) / 64));
}

int ceilPixel(int64_t v) {
    return floorPixel(v + 63);
}

// Big-endian numbers and tags of a font file; past its end, zeros.
unsigned readU16(const std::vector<uint8_t>& bytes, size_t at) {
    return at + 2 <= bytes.size() ? static_cast<unsigned>(bytes[at] << 8 | bytes[at + 1]) : 0;
}

size_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<size_t>(readU16(bytes, at)) << 16 | readU16(bytes, at + 2);
}

bool hasTag(const std::vector<uint8_t>& bytes, size_t at, const char* tag) {
    return at + 4 <= bytes.size() && std::equal(tag, tag + 4, bytes.begin() + at);
}

// stb_truetype trusts the file's table offsets; a cut or damaged file must not make it read
// past the end.
bool tablesInside(const std::vector<uint8_t>& bytes) {
    const size_t tables = readU16(bytes, 4);
    if (bytes.size() < 12 + 16 * tables) {
        return false;
    }
    for (size_t entry = 12; entry < 12 + 16 * tables; entry += 16) {
        const size_t offset = readU32(bytes, entry + 8);
        if (offset > bytes.size() || readU32(bytes, entry + 12) > bytes.size() - offset) {
            return false;
        }
    }
    return true;
}

// Debian's SDL_ttf shapes with HarfBuzz for an unknown script, which kerns with the lookups the
// font's default script ("DFLT") lists for its "kern" feature; stb_truetype would take every pair
// lookup (the game's font kerns Latin under "latn" only, so not on the desktop). The others get a
// lookup type stb_truetype skips. A font without a default script keeps them all.
void keepDefaultScriptKerning(std::vector<uint8_t>& bytes, size_t gpos) {
    if (gpos == 0) {
        return;
    }
    const size_t scripts = gpos + readU16(bytes, gpos + 4);
    const size_t features = gpos + readU16(bytes, gpos + 6);
    const size_t lookups = gpos + readU16(bytes, gpos + 8);
    size_t script = 0;
    for (size_t i = 0; i < readU16(bytes, scripts); ++i) {
        if (hasTag(bytes, scripts + 2 + 6 * i, "DFLT")) {
            script = scripts + readU16(bytes, scripts + 6 + 6 * i);
        }
    }
    if (script == 0) {
        return;
    }
    std::vector<bool> kept(readU16(bytes, lookups), false);
    const size_t langSys = script + readU16(bytes, script);
    for (size_t i = 0; langSys != script && i < readU16(bytes, langSys + 4); ++i) {
        const size_t record = features + 2 + 6 * size_t{readU16(bytes, langSys + 6 + 2 * i)};
        const size_t feature = features + readU16(bytes, record + 4);
        for (size_t j = 0; hasTag(bytes, record, "kern") && j < readU16(bytes, feature + 2); ++j) {
            const size_t lookup = readU16(bytes, feature + 4 + 2 * j);
            if (lookup < kept.size()) {
                kept[lookup] = true;
            }
        }
    }
    for (size_t i = 0; i < kept.size(); ++i) {
        const size_t type = lookups + readU16(bytes, lookups + 2 + 2 * i);
        if (!kept[i] && type + 2 <= bytes.size()) {
            bytes[type] = 0;
            bytes[type + 1] = 0;
        }
    }
}

std::unique_ptr<StbFont> openFont(const std::string& fontPath, const char*& problem) {
    auto font = std::make_unique<StbFont>();
    font->bytes = FileUtils::getInstance()->getDataFromFile(fontPath);
    if (font->bytes.empty()) {
        problem = "missing or empty";
        return nullptr;
    }
    if (tablesInside(font->bytes) && stbtt_InitFont(&font->info, font->bytes.data(), 0) != 0) {
        font->unitsPerEm = static_cast<int>(readU16(font->bytes, font->info.head + 18));
        keepDefaultScriptKerning(font->bytes, static_cast<size_t>(font->info.gpos));
    }
    if (font->unitsPerEm == 0) {
        problem = "not a TrueType font";
        return nullptr;
    }
    int lineGap = 0;
    stbtt_GetFontVMetrics(&font->info, &font->ascender, &font->descender, &lineGap);
    return font;
}

// One line of text as SDL_ttf lays it out with HarfBuzz (as Debian builds it): advances in whole
// pixels as FreeType's hinting rounds them, kerning in 1/64 pixels, and a box that holds the
// font's height from the baseline at its ascent, every glyph and the pen's end.
struct Line {
    // A glyph's pixels as stb_truetype draws them: from `left` across, from `top` below the
    // baseline down.
    struct Glyph {
        int index;
        int left;
        int top;
        int width;
        int height;
    };
    std::vector<Glyph> glyphs;
    float scale = 0.f;
    int width = 0;
    int height = 0;
    int originX = 0;
    int baseline = 0;
};

Line layOut(const StbFont& font, int pixels, const std::string& text) {
    const stbtt_fontinfo* info = &font.info;
    // The em at `pixels`, as SDL_ttf opens a font in points at 72 dpi.
    const int64_t scale = divFix(int64_t{pixels} * 64, font.unitsPerEm);
    const int ascent = ceilPixel(mulFix(font.ascender, scale));
    Line line;
    line.scale = stbtt_ScaleForMappingEmToPixels(info, static_cast<float>(pixels));
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = ceilPixel(mulFix(font.ascender - font.descender, scale));
    std::vector<uint32_t> codePoints;
    decodeUtf8(text, codePoints);
    int64_t pen = 0;
    int previous = 0;
    for (uint32_t codePoint : codePoints) {
        const int glyph = stbtt_FindGlyphIndex(info, static_cast<int>(codePoint));
        if (previous != 0) {
            pen += std::lround(stbtt_GetGlyphKernAdvance(info, previous, glyph) * 64.0 * pixels /
                               font.unitsPerEm);
        }
        const int x = floorPixel(pen);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetGlyphBitmapBox(info, glyph, line.scale, line.scale, &x0, &y0, &x1, &y1);
        line.glyphs.push_back({glyph, x + x0, y0, x1 - x0, y1 - y0});
        minX = std::min(minX, x + x0);
        maxX = std::max(maxX, x + x1);
        // Hinting puts a glyph's top and bottom on whole pixels, where stb_truetype's pixels reach
        // into the next row; rounding its outline's box comes nearest.
        if (stbtt_GetGlyphBox(info, glyph, &x0, &y0, &x1, &y1) != 0) {
            minY = std::min(minY, ascent - static_cast<int>(std::lround(y1 * line.scale)));
            maxY = std::max(maxY, ascent - static_cast<int>(std::lround(y0 * line.scale)));
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
        pen += int64_t{floorPixel(mulFix(advance, scale) + 32)} * 64;
        previous = glyph;
    }
    maxX = std::max(maxX, floorPixel(pen));
    line.width = maxX - minX;
    line.height = maxY - minY;
    line.originX = -minX;
    line.baseline = ascent - minY;
    return line;
}

int pixelSize(float fontSize) {
    return static_cast<int>(std::lround(fontSize));
}

}  // namespace

StbTextRasterizer::StbTextRasterizer() = default;

StbTextRasterizer::~StbTextRasterizer() = default;

const StbFont* StbTextRasterizer::font(const std::string& fontPath) {
    auto it = _fonts.find(fontPath);
    if (it != _fonts.end()) {
        return it->second.get();
    }
    const char* problem = "";
    std::unique_ptr<StbFont> opened = fontPath.empty() ? nullptr : openFont(fontPath, problem);
    // Kept even when it failed, so that each font is reported once.
    if (opened == nullptr && !fontPath.empty()) {
        std::fprintf(stderr,
                     "qz::StbTextRasterizer: cannot open the font \"%s\" (%s); its texts are "
                     "drawn as boxes. Replace it with a TrueType font file\n",
                     fontPath.c_str(), problem);
    }
    return _fonts.emplace(fontPath, std::move(opened)).first->second.get();
}

Size StbTextRasterizer::measure(const std::string& fontPath, float fontSize,
                                const std::string& text) {
    const StbFont* face = font(fontPath);
    const int pixels = pixelSize(fontSize);
    if (face == nullptr || pixels < 1) {
        return getFallback()->measure(fontPath, fontSize, text);
    }
    const Line line = layOut(*face, pixels, text);
    return Size(static_cast<float>(line.width), static_cast<float>(line.height));
}

bool StbTextRasterizer::rasterize(const std::string& fontPath, float fontSize,
                                  const std::string& text, TextBitmap& out) {
    const StbFont* face = font(fontPath);
    const int pixels = pixelSize(fontSize);
    if (face == nullptr || pixels < 1) {
        return getFallback()->rasterize(fontPath, fontSize, text, out);
    }
    const Line line = layOut(*face, pixels, text);
    // Nothing to draw leaves the bitmap empty; the pixel buffer is kept, so that a bitmap drawn
    // into again need not grow.
    const bool drawn = line.width > 0;
    out.width = drawn ? line.width : 0;
    out.height = drawn ? line.height : 0;
    out.rgba.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4, 255);
    for (size_t alpha = 3; alpha < out.rgba.size(); alpha += 4) {
        out.rgba[alpha] = 0;
    }
    std::vector<uint8_t> coverage;
    for (const Line::Glyph& glyph : line.glyphs) {
        if (glyph.width <= 0 || glyph.height <= 0) {
            continue;
        }
        coverage.assign(static_cast<size_t>(glyph.width) * static_cast<size_t>(glyph.height), 0);
        stbtt_MakeGlyphBitmap(&face->info, coverage.data(), glyph.width, glyph.height, glyph.width,
                              line.scale, line.scale, glyph.index);
        // A row past the measured box holds a sliver of coverage only; overlapping glyphs keep
        // the stronger coverage.
        const int firstRow = std::max(0, -(line.baseline + glyph.top));
        const int endRow = std::min(glyph.height, out.height - (line.baseline + glyph.top));
        for (int row = firstRow; row < endRow; ++row) {
            const size_t y = static_cast<size_t>(line.baseline + glyph.top + row);
            const size_t x = static_cast<size_t>(line.originX + glyph.left);
            uint8_t* to = &out.rgba[(y * static_cast<size_t>(out.width) + x) * 4 + 3];
            const uint8_t* from = &coverage[static_cast<size_t>(row * glyph.width)];
            for (int column = 0; column < glyph.width; ++column) {
                to[column * 4] = std::max(to[column * 4], from[column]);
            }
        }
    }
    return drawn;
}

}  // namespace qz

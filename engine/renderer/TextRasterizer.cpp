/*
 * Chooses the text backend through two replaceable pointers, with the base class itself as the
 * last resort.
 */
#include "engine/renderer/TextRasterizer.h"

namespace qz {

namespace {

TextRasterizer* g_installed = nullptr;
TextRasterizer* g_fallback = nullptr;

}  // namespace

TextRasterizer* TextRasterizer::getInstance() {
    return g_installed != nullptr ? g_installed : getFallback();
}

void TextRasterizer::setInstance(TextRasterizer* rasterizer) {
    g_installed = rasterizer;
}

void TextRasterizer::setFallback(TextRasterizer* rasterizer) {
    g_fallback = rasterizer;
}

TextRasterizer* TextRasterizer::getFallback() {
    // Built on first use and kept until the program ends, so the pointer handed out stays valid.
    static TextRasterizer nothing;
    return g_fallback != nullptr ? g_fallback : &nothing;
}

Size TextRasterizer::measure(const std::string&, float, const std::string&) {
    return Size();
}

bool TextRasterizer::rasterize(const std::string&, float, const std::string&, TextBitmap& out) {
    // Clears whatever an earlier call left in a reused bitmap.
    out = TextBitmap();
    return false;
}

}  // namespace qz

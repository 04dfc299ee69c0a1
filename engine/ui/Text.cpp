/*
 * Shows a string as one textured quad. setString, setFontName and setFontSize go through
 * textChanged, which measures the new size at once but only marks the texture stale; the next draw
 * rasterizes it, so several changes between two draws cost one rasterizing. The widget holds a
 * reference to its texture, which dropTexture gives back.
 */
#include "engine/ui/Text.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/TextRasterizer.h"
#include "engine/renderer/Texture2D.h"

namespace qz {

namespace {

// Shared by every Text: a changed text is drawn again without a heap allocation once the
// bitmap has grown large enough.
TextBitmap& sharedBitmap() {
    static TextBitmap bitmap;
    return bitmap;
}

}  // namespace

Text* Text::create() {
    auto* text = new (std::nothrow) Text();
    return finishCreate(text, text != nullptr && text->init());
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* widget = create();
    if (widget != nullptr) {
        // The fields are set directly, so the text is measured once and not after each of them.
        widget->_text = text;
        widget->_fontName = fontName;
        widget->_fontSize = fontSize;
        widget->textChanged();
    }
    return widget;
}

Text::~Text() {
    dropTexture();
}

void Text::setString(const std::string& text) {
    if (text != _text) {
        _text = text;
        textChanged();
    }
}

void Text::setFontName(const std::string& fontName) {
    if (fontName != _fontName) {
        _fontName = fontName;
        _fontPathKnown = false;
        textChanged();
    }
}

void Text::setFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        textChanged();
    }
}

void Text::textChanged() {
    _textureStale = true;
    adaptSizeTo(TextRasterizer::getInstance()->measure(fontPath(), _fontSize, _text));
}

const std::string& Text::fontPath() {
    if (!_fontPathKnown) {
        _fontPath = FileUtils::getInstance()->fullPathForFilename(_fontName);
        // A failed lookup is remembered too, so a missing font is not looked up or reported again
        // at each change of text.
        _fontPathKnown = true;
        if (_fontPath.empty() && !_fontName.empty()) {
            ContentReport::missing("qz::Text", _fontName, "its texts are drawn as boxes");
        }
    }
    return _fontPath;
}

void Text::dropTexture() {
    if (_texture != nullptr) {
        _texture->release();
        _texture = nullptr;
    }
}

void Text::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (_text.empty()) {
        return;
    }
    // A texture is only used with the renderer that made it; another one gets its own.
    if (_texture != nullptr && _textureOwner != renderer) {
        dropTexture();
    }
    if ((_texture == nullptr || _textureStale) && !redrawTexture(renderer)) {
        return;
    }
    // The colour is applied as a tint here and not rasterized, so a new colour needs no new
    // texture.
    const Quad quad = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, _texture->getContentSize()),
                                        UvRect(), tint(_textColor, getDisplayedColor4B()));
    renderer->drawQuads(_texture, &quad, 1, BlendMode::Alpha);
}

bool Text::redrawTexture(Renderer* renderer) {
    TextBitmap& bitmap = sharedBitmap();
    if (!TextRasterizer::getInstance()->rasterize(fontPath(), _fontSize, _text, bitmap)) {
        // The old texture would show the former text. With none left, the next draw tries again.
        dropTexture();
        return false;
    }
    _textureStale = false;
    // Reuses the texture when the renderer can replace its pixels, and makes a new one otherwise.
    // The shared bitmap is handed over in this same call, before another Text can overwrite it.
    if (_texture != nullptr &&
        renderer->replaceTexturePixels(_texture, bitmap.rgba.data(), bitmap.width, bitmap.height)) {
        return true;
    }
    dropTexture();
    _texture = renderer->createTextureFromPixels("text:" + _text, bitmap.rgba.data(), bitmap.width,
                                                 bitmap.height);
    _textureOwner = renderer;
    return _texture != nullptr;
}

Widget* Text::createCloneInstance() const {
    return Text::create();
}

void Text::copySpecialProperties(const Widget* model) {
    if (const auto* text = dynamic_cast<const Text*>(model)) {
        _text = text->_text;
        _fontName = text->_fontName;
        _fontSize = text->_fontSize;
        _textColor = text->_textColor;
        _fontPathKnown = false;
        // Without a texture, the next draw rasterizes the copied text even if it was not marked
        // stale.
        dropTexture();
    }
}

}  // namespace qz

/*
 * Lays out text as glyph rectangles from a shared bitmap font and draws them page by page. The
 * setters store their value and call updateLayout, which decodes the text into _codePoints, splits
 * it with breakLines and fills _glyphs. draw just transforms and tints those glyphs, so moving or
 * fading a label needs no new layout. measure and the placing loop in updateLayout must add
 * kerning and advance in the same way, or line breaks and alignment no longer match what is drawn.
 */
#include "engine/scene/Label.h"

#include <algorithm>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/base/Utf8.h"
#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/BMFontConfiguration.h"

namespace qz {

Label* Label::createWithBMFont(const std::string& bmfontPath, const std::string& text,
                               TextHAlignment hAlignment, int maxLineWidth,
                               const Vec2& imageOffset) {
    auto* label = new (std::nothrow) Label();
    return finishCreate(
        label, label != nullptr &&
                   label->initWithBMFont(bmfontPath, text, hAlignment, maxLineWidth, imageOffset));
}

bool Label::initWithBMFont(const std::string& bmfontPath, const std::string& text,
                           TextHAlignment hAlignment, int maxLineWidth, const Vec2& imageOffset) {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = text;
    _alignment = hAlignment;
    _maxLineWidth = static_cast<float>(std::max(maxLineWidth, 0));
    return setBMFontFilePath(bmfontPath, imageOffset);
}

Label::~Label() {
    if (_font != nullptr) {
        _font->release();
    }
}

bool Label::setBMFontFilePath(const std::string& bmfontPath, const Vec2& imageOffset) {
    // Every score popup asks for its font; a broken one is read and reported once.
    if (ContentReport::hasFailed(bmfontPath)) {
        return false;
    }
    if (!FileUtils::getInstance()->isFileExist(bmfontPath)) {
        ContentReport::missing("qz::Label", bmfontPath, "its texts are not shown");
        return false;
    }
    BMFontConfiguration* font = BMFontConfiguration::getOrLoad(bmfontPath);
    if (font == nullptr) {
        ContentReport::unusable(bmfontPath);
        return false;
    }
    // The new font is retained before the old one is released, because both are the same object
    // when only the image offset changes.
    font->retain();
    if (_font != nullptr) {
        _font->release();
    }
    _font = font;
    _fontFile = bmfontPath;
    _imageOffset = imageOffset;
    updateLayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    updateLayout();
}

void Label::setAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = std::max(width, 0.f);
    updateLayout();
}

// Kerning counts between neighbours inside the range, so the first character of a line gets none.
// A character without a glyph adds no advance. Needs a font; updateLayout checks for one before it
// gets here.
float Label::measure(size_t begin, size_t end) const {
    float width = 0.f;
    for (size_t i = begin; i < end; ++i) {
        if (i > begin) {
            width += _font->getKerning(_codePoints[i - 1], _codePoints[i]);
        }
        const BMFontGlyph* glyph = _font->findGlyph(_codePoints[i]);
        width += glyph != nullptr ? glyph->xAdvance : 0.f;
    }
    return width;
}

// With advances of 10, no kerning and a limit of 30, "AB CD" reaches 40 at 'C', so the line ends
// at the space: the ranges are [0, 2) and [3, 5).
void Label::breakLines() {
    _lines.clear();
    size_t start = 0;
    size_t lastSpace = 0;
    bool haveSpace = false;
    // Runs one past the end so that the last line is closed by the same branch as '\n'. A text
    // ending in '\n' therefore gets an empty last line.
    for (size_t i = 0; i <= _codePoints.size(); ++i) {
        if (i == _codePoints.size() || _codePoints[i] == '\n') {
            _lines.emplace_back(start, i);
            start = i + 1;
            haveSpace = false;
            continue;
        }
        // The test i > start leaves at least one character on each line, so a limit narrower than
        // a glyph still moves forward.
        if (_maxLineWidth > 0.f && i > start && measure(start, i + 1) > _maxLineWidth) {
            // Break at the last space, dropping it; a word longer than a line is cut.
            const bool atSpace = _codePoints[i] == ' ';
            const size_t end = atSpace ? i : haveSpace ? lastSpace : i;
            _lines.emplace_back(start, end);
            // After a break at a space the next line starts behind it; after a cut it starts with
            // the current character.
            start = atSpace || haveSpace ? end + 1 : i;
            haveSpace = false;
            // This space is already dropped and lies before the new start, so it must not be noted
            // as a place to break.
            if (atSpace) {
                continue;
            }
        }
        if (_codePoints[i] == ' ') {
            lastSpace = i;
            haveSpace = true;
        }
    }
}

void Label::updateLayout() {
    _glyphs.clear();
    decodeUtf8(_text, _codePoints);
    if (_font == nullptr || _codePoints.empty()) {
        _lines.clear();
        _lineCount = 0;
        setContentSize(Size::ZERO);
        return;
    }
    breakLines();
    _lineCount = static_cast<int>(_lines.size());
    // The box is at least as wide as the limit. With a limit of 200 and a line of 120, 80 is spare
    // and a centred line starts at 40.
    float width = _maxLineWidth;
    for (const auto& line : _lines) {
        width = std::max(width, measure(line.first, line.second));
    }
    const float lineHeight = _font->getLineHeight();
    const float height = lineHeight * static_cast<float>(_lineCount);
    for (size_t l = 0; l < _lines.size(); ++l) {
        const size_t begin = _lines[l].first;
        const size_t end = _lines[l].second;
        const float spare = width - measure(begin, end);
        float pen = _alignment == TextHAlignment::LEFT     ? 0.f
                    : _alignment == TextHAlignment::CENTER ? spare / 2.f
                                                           : spare;
        // y points up, so the first line is the highest: two lines of height 20 have their tops at
        // 40 and 20. A glyph with yOffset 3 and height 12 on the first line then has its lower
        // edge at 25.
        const float top = height - lineHeight * static_cast<float>(l);
        for (size_t i = begin; i < end; ++i) {
            if (i > begin) {
                pen += _font->getKerning(_codePoints[i - 1], _codePoints[i]);
            }
            const BMFontGlyph* glyph = _font->findGlyph(_codePoints[i]);
            // Skipped after its kerning was added, just as measure counts it.
            if (glyph == nullptr) {
                continue;
            }
            // A glyph without a picture, as a space often is, makes no quad but still moves the
            // pen.
            if (glyph->rect.size.width > 0.f && glyph->rect.size.height > 0.f) {
                const Texture2D* page = _font->getPage(glyph->page);
                const float pageW = static_cast<float>(page->getPixelsWide());
                const float pageH = static_cast<float>(page->getPixelsHigh());
                const float u = glyph->rect.origin.x + _imageOffset.x;
                const float v = glyph->rect.origin.y + _imageOffset.y;
                PlacedGlyph placed;
                placed.local =
                    Rect(pen + glyph->xOffset, top - glyph->yOffset - glyph->rect.size.height,
                         glyph->rect.size.width, glyph->rect.size.height);
                // Page pixels become fractions of the page size; the image offset shifts the
                // picture taken, not the place where it is drawn.
                placed.uv = UvRect{u / pageW, v / pageH, (u + glyph->rect.size.width) / pageW,
                                   (v + glyph->rect.size.height) / pageH};
                placed.page = glyph->page;
                _glyphs.push_back(placed);
            }
            pen += glyph->xAdvance;
        }
    }
    setContentSize(Size(width, height));
}

// Glyphs keep their text order, so pages 0, 0, 1, 0 make three calls. _quads is a member so that
// its memory is reused from one frame to the next.
void Label::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Color4B color = getDisplayedColor4B();
    _quads.clear();
    // One call per run of glyphs on the same page.
    for (size_t i = 0; i < _glyphs.size(); ++i) {
        _quads.push_back(QuadBuilder::make(nodeToWorld, _glyphs[i].local, _glyphs[i].uv, color));
        if (i + 1 == _glyphs.size() || _glyphs[i + 1].page != _glyphs[i].page) {
            renderer->drawQuads(_font->getPage(_glyphs[i].page), _quads.data(),
                                static_cast<int>(_quads.size()), BlendMode::Alpha);
            _quads.clear();
        }
    }
}

}  // namespace qz

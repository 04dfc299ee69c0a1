#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Node.h"

namespace qz {

class BMFontConfiguration;

enum class TextHAlignment { LEFT, CENTER, RIGHT };

// Text in a bitmap font: one quad per glyph, tinted by the displayed colour and opacity. Lines
// break at '\n' and, with a maximum line width, before a word that would pass it. Characters the
// font lacks are skipped. The content size is the laid-out text's; the anchor is its centre.
class Label : public Node {
  public:
    // Null, with one line on stderr once per font, when the font is missing or malformed.
    // imageOffset moves every glyph's picture within its page, in pixels.
    static Label* createWithBMFont(const std::string& bmfontPath, const std::string& text,
                                   TextHAlignment hAlignment = TextHAlignment::LEFT,
                                   int maxLineWidth = 0, const Vec2& imageOffset = Vec2::ZERO);
    bool initWithBMFont(const std::string& bmfontPath, const std::string& text,
                        TextHAlignment hAlignment, int maxLineWidth, const Vec2& imageOffset);
    ~Label() override;

    // False, keeping the current font, when the font is missing or malformed.
    bool setBMFontFilePath(const std::string& bmfontPath, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getBMFontFilePath() const { return _fontFile; }
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getTextAlignment() const { return _alignment; }
    // 0: lines break only at '\n'.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    int getStringNumLines() const { return _lineCount; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Label() = default;

  private:
    struct PlacedGlyph {
        Rect local;
        UvRect uv;
        int page = 0;
    };

    void updateLayout();
    // Splits _codePoints into _lines, each a [begin, end) range.
    void breakLines();
    float measure(size_t begin, size_t end) const;

    BMFontConfiguration* _font = nullptr;
    std::string _fontFile;
    std::string _text;
    TextHAlignment _alignment = TextHAlignment::LEFT;
    float _maxLineWidth = 0.f;
    Vec2 _imageOffset;
    int _lineCount = 0;
    std::vector<uint32_t> _codePoints;
    std::vector<std::pair<size_t, size_t>> _lines;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<Quad> _quads;
};

}  // namespace qz

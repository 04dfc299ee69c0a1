#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace qz {

class Texture2D;

// One line of TTF text. Its size is the text's, as the installed TextRasterizer measures it;
// the glyph bitmap is made when first drawn after a change, into the same texture.
class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // A font file found through the search paths.
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // Multiplied with the node's colour and opacity.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Text() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    void textChanged();
    void dropTexture();
    // The font file's full path, looked up once per font name ("" when it is not found).
    const std::string& fontPath();
    // False, without a texture, when the text cannot be drawn.
    bool redrawTexture(Renderer* renderer);

    std::string _text;
    std::string _fontName;
    std::string _fontPath;
    bool _fontPathKnown = false;
    float _fontSize = 24.f;
    Color4B _textColor = Color4B::WHITE;
    Texture2D* _texture = nullptr;
    // The texture shows an earlier text, font or size.
    bool _textureStale = false;
    // The renderer that made the texture; another one needs its own.
    Renderer* _textureOwner = nullptr;
};

}  // namespace qz

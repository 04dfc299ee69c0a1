#pragma once

#include <string>

#include "engine/ui/UiPicture.h"
#include "engine/ui/Widget.h"

namespace qz {

class Text;

// A pressable picture with an optional title. It claims and swallows touches inside its bounds,
// shows its pressed picture and shrinks a little while held, and clicks when released inside.
// A disabled button ignores touches and shows its disabled picture. Pictures missing for the
// pressed or disabled look fall back to the normal one.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "");
    ~Button() override;
    bool init() override;

    void loadTextures(const std::string& normalImage, const std::string& pressedImage,
                      const std::string& disabledImage);
    void loadTextureNormal(const std::string& imageName);
    void loadTexturePressed(const std::string& imageName);
    void loadTextureDisabled(const std::string& imageName);

    // Drawn at the button's centre.
    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontName(const std::string& fontName);
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;

    // The scale change while held: -0.1 (the default) draws it at 90 percent.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    Button() = default;

    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

  private:
    Text* title();
    const UiPicture& currentPicture() const;

    UiPicture _normal;
    UiPicture _pressed;
    UiPicture _disabled;
    // Made on first use; drawn by the button, never one of its children.
    Text* _title = nullptr;
    float _zoomScale = -0.1f;
};

}  // namespace qz

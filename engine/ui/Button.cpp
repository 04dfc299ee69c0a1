/*
 * Builds a push button from up to three pictures and a title that is made only when a setter or a
 * copied model needs it. Loading the normal picture also offers its size to the widget; the other
 * two never affect the size. Each draw picks one picture from the enabled and highlighted state,
 * then places the title over its middle. The title is not a child, so the button holds its own
 * reference to it and hands it the displayed opacity and colour before drawing it.
 */
#include "engine/ui/Button.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/ui/Text.h"

namespace qz {

namespace {

// getTitleText returns a reference, so a button without a title needs a string that outlives the
// call.
const std::string NO_TITLE;

// Scales by `scale` about `center`, then applies `then`.
AffineTransform scaledAbout(const Vec2& center, float scale, const AffineTransform& then) {
    // A point p lands on scale * p + center * (1 - scale), which leaves the centre where it was.
    // With centre 50 and scale 0.9 the shift is 5, so 0 goes to 5, 50 stays and 100 goes to 95.
    AffineTransform t;
    t.a = scale;
    t.d = scale;
    t.tx = center.x * (1.f - scale);
    t.ty = center.y * (1.f - scale);
    return t.followedBy(then);
}

}  // namespace

Button* Button::create() {
    auto* button = new (std::nothrow) Button();
    return finishCreate(button, button != nullptr && button->init());
}

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
    Button* button = create();
    if (button != nullptr) {
        button->loadTextures(normalImage, pressedImage, disabledImage);
    }
    return button;
}

Button::~Button() {
    if (_title != nullptr) {
        _title->release();
    }
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage) {
    loadTextureNormal(normalImage);
    loadTexturePressed(pressedImage);
    loadTextureDisabled(disabledImage);
}

// A picture that fails to load leaves the widget's size as it was.
void Button::loadTextureNormal(const std::string& imageName) {
    if (_normal.load(imageName)) {
        adaptSizeTo(_normal.getSize());
    }
}

void Button::loadTexturePressed(const std::string& imageName) {
    _pressed.load(imageName);
}

void Button::loadTextureDisabled(const std::string& imageName) {
    _disabled.load(imageName);
}

// The getters test _title themselves instead of calling this, so asking about a title never
// creates one. The retain stands in for the parent the title lacks and is paired with the release
// in the destructor.
Text* Button::title() {
    if (_title == nullptr) {
        _title = Text::create();
        _title->retain();
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

const std::string& Button::getTitleText() const {
    return _title != nullptr ? _title->getString() : NO_TITLE;
}

void Button::setTitleFontName(const std::string& fontName) {
    title()->setFontName(fontName);
}

void Button::setTitleFontSize(float size) {
    title()->setFontSize(size);
}

float Button::getTitleFontSize() const {
    return _title != nullptr ? _title->getFontSize() : 0.f;
}

void Button::setTitleColor(const Color3B& color) {
    title()->setTextColor(Color4B(color.r, color.g, color.b, 255));
}

Color3B Button::getTitleColor() const {
    if (_title == nullptr) {
        return Color3B::WHITE;
    }
    const Color4B& c = _title->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

// Disabled is tested before highlighted, so its picture wins when both hold.
const UiPicture& Button::currentPicture() const {
    if (!isEnabled() && _disabled.isLoaded()) {
        return _disabled;
    }
    if (isHighlighted() && _pressed.isLoaded()) {
        return _pressed;
    }
    return _normal;
}

void Button::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    const Vec2 center(size.width / 2.f, size.height / 2.f);
    // Picture and title are both drawn through this transform, so they scale together about the
    // button's centre.
    const AffineTransform shown =
        isHighlighted() ? scaledAbout(center, 1.f + _zoomScale, nodeToWorld) : nodeToWorld;
    currentPicture().draw(renderer, shown, Rect(Vec2::ZERO, size), getDisplayedColor4B());
    if (_title != nullptr && !_title->getString().empty()) {
        _title->updateDisplayedOpacity(getDisplayedOpacity());
        _title->updateDisplayedColor(getDisplayedColor());
        const Size& titleSize = _title->getContentSize();
        AffineTransform place;
        // A title 40 wide on a button 100 wide starts at 50 - 20 = 30.
        place.tx = center.x - titleSize.width / 2.f;
        place.ty = center.y - titleSize.height / 2.f;
        _title->draw(renderer, place.followedBy(shown));
    }
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copySpecialProperties(const Widget* model) {
    if (const auto* button = dynamic_cast<const Button*>(model)) {
        _normal = button->_normal;
        _pressed = button->_pressed;
        _disabled = button->_disabled;
        _zoomScale = button->_zoomScale;
        if (button->_title != nullptr) {
            setTitleFontName(button->_title->getFontName());
            setTitleFontSize(button->_title->getFontSize());
            setTitleText(button->_title->getString());
            // Set on the text directly because setTitleColor would force the alpha to 255 and lose
            // the model's.
            title()->setTextColor(button->_title->getTextColor());
        }
    }
}

}  // namespace qz

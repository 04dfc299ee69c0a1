/*
 * Draws a picture up to a percentage of its width by cutting the drawn rectangle and the texture
 * part by the same fraction, so the picture is uncovered at its own scale instead of being
 * squeezed.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>
#include <new>

#include "engine/base/FinishCreate.h"

namespace qz {

LoadingBar* LoadingBar::create() {
    auto* bar = new (std::nothrow) LoadingBar();
    return finishCreate(bar, bar != nullptr && bar->init());
}

LoadingBar* LoadingBar::create(const std::string& imageName, float percent) {
    LoadingBar* bar = create();
    if (bar != nullptr) {
        bar->loadTexture(imageName);
        bar->setPercent(percent);
    }
    return bar;
}

void LoadingBar::loadTexture(const std::string& imageName) {
    // A failed load leaves the widget's size as it was.
    if (_picture.load(imageName)) {
        adaptSizeTo(_picture.getSize());
    }
}

void LoadingBar::setPercent(float percent) {
    _percent = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Size& size = getContentSize();
    const float shown = _percent / 100.f;
    UvRect part;
    Rect local(Vec2::ZERO, Size(size.width * shown, size.height));
    // At 30 percent of a bar 200 wide, LEFT draws x from 0 to 60 with the texture up to 0.3; RIGHT
    // draws x from 140 to 200 with the texture from 0.7.
    if (_direction == Direction::LEFT) {
        part.right = shown;
    } else {
        part.left = 1.f - shown;
        local.origin.x = size.width - local.size.width;
    }
    _picture.draw(renderer, nodeToWorld, local, getDisplayedColor4B(), part);
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copySpecialProperties(const Widget* model) {
    if (const auto* bar = dynamic_cast<const LoadingBar*>(model)) {
        _picture = bar->_picture;
        _percent = bar->_percent;
        _direction = bar->_direction;
    }
}

}  // namespace qz

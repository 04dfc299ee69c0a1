/*
 * Draws a cropped part of a sprite's picture as one quad. The percentage, midpoint and change rate
 * give a visible rectangle in content space, and drawing cuts the texture coordinates by the same
 * fractions, so the picture is cropped and not squeezed. The sprite is held by reference and not
 * added as a child: it lends its frame, colour, opacity and blend mode, while the position comes
 * from this node.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace qz {

namespace {

float clamp01(float v) {
    return std::min(1.f, std::max(0.f, v));
}

// The shown interval of one axis, as fractions of the whole.
void shownSpan(float midpoint, float rate, float alpha, float* from, float* to) {
    // With midpoint 0.5, rate 1 and alpha 0.25, shown is 0.25 and the span runs from 0.375 to
    // 0.625. Rate 0 gives shown = 1 and the span 0 to 1, whatever the midpoint.
    const float shown = 1.f - rate * (1.f - alpha);
    *from = midpoint * (1.f - shown);
    *to = *from + shown;
}

float mix(float from, float to, float t) {
    return from + (to - from) * t;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = new (std::nothrow) ProgressTimer();
    return finishCreate(timer, timer != nullptr && timer->initWithSprite(sprite));
}

ProgressTimer::~ProgressTimer() {
    if (_sprite != nullptr) {
        _sprite->release();
    }
}

// Nothing is retained until both checks pass. The content size is copied from the sprite once,
// here.
bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    sprite->retain();
    _sprite = sprite;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(sprite->getContentSize());
    return true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    _barChangeRate = Vec2(clamp01(rate.x), clamp01(rate.y));
}

void ProgressTimer::setPercentage(float percentage) {
    _percentage = std::min(100.f, std::max(0.f, percentage));
}

Rect ProgressTimer::getVisibleRect() const {
    const float alpha = _percentage / 100.f;
    float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    shownSpan(_midpoint.x, _barChangeRate.x, alpha, &x0, &x1);
    shownSpan(_midpoint.y, _barChangeRate.y, alpha, &y0, &y1);
    const Size& size = getContentSize();
    return Rect(x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height);
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    SpriteFrame* frame = _sprite->getSpriteFrame();
    const Rect shown = getVisibleRect();
    const Size& size = getContentSize();
    // The size checks also guard the divisions below.
    if (frame == nullptr || shown.size.width <= 0.f || shown.size.height <= 0.f ||
        size.width <= 0.f || size.height <= 0.f) {
        return;
    }
    // v runs from the image's top, y from the quad's bottom.
    const UvRect& full = frame->getUvRect();
    UvRect uv;
    uv.left = mix(full.left, full.right, shown.getMinX() / size.width);
    uv.right = mix(full.left, full.right, shown.getMaxX() / size.width);
    uv.bottom = mix(full.bottom, full.top, shown.getMinY() / size.height);
    uv.top = mix(full.bottom, full.top, shown.getMaxY() / size.height);
    Color4B color = getDisplayedColor4B();
    const Color3B& tint = _sprite->getColor();
    // The product is computed as int, so it cannot overflow a byte before the division: 200 * 128
    // / 255 gives 100, and 255 leaves the other factor unchanged.
    color.r = static_cast<uint8_t>(color.r * tint.r / 255);
    color.g = static_cast<uint8_t>(color.g * tint.g / 255);
    color.b = static_cast<uint8_t>(color.b * tint.b / 255);
    color.a = static_cast<uint8_t>(color.a * _sprite->getOpacity() / 255);
    const Quad quad = QuadBuilder::make(nodeToWorld, shown, uv, color);
    renderer->drawQuads(frame->getTexture(), &quad, 1, _sprite->getBlendMode());
}

}  // namespace qz

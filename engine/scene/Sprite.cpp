/*
 * Builds sprites and draws each as one textured quad. The creators allocate without throwing and
 * run the matching init through makeSprite. Every route that sets or clears a picture ends in
 * setSpriteFrame(SpriteFrame*), which holds the sprite's one reference to its frame and resizes
 * the node. draw() reads that frame anew, so a changed picture or flip shows at the next draw.
 */
#include "engine/scene/Sprite.h"

#include <new>
#include <utility>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace qz {

namespace {

// init runs only when the allocation succeeded; finishCreate gets the sprite, which may be null,
// and whether both steps worked.
template <class Init>
Sprite* makeSprite(Sprite* sprite, Init init) {
    return finishCreate(sprite, sprite != nullptr && init(sprite));
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&imageFile](Sprite* s) { return s->initWithFile(imageFile); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [texture](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [frame](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite(new (std::nothrow) Sprite(),
                      [&frameName](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    if (_frame != nullptr) {
        _frame->release();
    }
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    return init() && setTexture(imageFile);
}

bool Sprite::initWithTexture(Texture2D* texture) {
    // Null is refused here because setTexture(nullptr) would accept it as a request to clear the
    // picture.
    if (texture == nullptr || !init()) {
        return false;
    }
    setTexture(texture);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr || !init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return init() && setSpriteFrame(frameName);
}

void Sprite::setTexture(Texture2D* texture) {
    setSpriteFrame(texture != nullptr ? SpriteFrame::createWithTexture(texture) : nullptr);
}

bool Sprite::setTexture(const std::string& imageFile) {
    Texture2D* texture = TextureCache::getInstance()->addImage(imageFile);
    if (texture == nullptr) {
        return false;
    }
    setTexture(texture);
    return true;
}

Texture2D* Sprite::getTexture() const {
    return _frame != nullptr ? _frame->getTexture() : nullptr;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // The new frame is retained before the old one is released: setting the same frame again could
    // otherwise destroy it when the sprite holds its last reference.
    if (frame != nullptr) {
        frame->retain();
    }
    if (_frame != nullptr) {
        _frame->release();
    }
    _frame = frame;
    // This overwrites any content size set earlier; without a frame the size becomes zero.
    setContentSize(frame != nullptr ? frame->getOriginalSize() : Size::ZERO);
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    if (_frame == nullptr) {
        return;
    }
    UvRect uv = _frame->getUvRect();
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite stays in
    // place. With left 0.25 and right 0.5, a flipped sprite samples from 0.5 to 0.25.
    if (_flippedX) {
        std::swap(uv.left, uv.right);
    }
    if (_flippedY) {
        std::swap(uv.top, uv.bottom);
    }
    // The quad takes the frame's size, not the node's content size, so setContentSize() alone does
    // not stretch the picture.
    const Quad quad = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, _frame->getOriginalSize()),
                                        uv, getDisplayedColor4B());
    renderer->drawQuads(_frame->getTexture(), &quad, 1, _blendMode);
}

}  // namespace qz

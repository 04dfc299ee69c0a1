/*
 * Ties a pixel rectangle to a texture and works out its texture coordinates once, at creation. A
 * frame keeps its texture alive from a successful init() until its destructor.
 */
#include "engine/scene/SpriteFrame.h"

#include <cstdio>
#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/Texture2D.h"

namespace qz {

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels,
                                 const Size& originalSize) {
    auto* frame = new (std::nothrow) SpriteFrame();
    return finishCreate(frame,
                        frame != nullptr && frame->init(texture, rectInPixels, originalSize));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        // The null goes on to init(), so that the message is printed in one place.
        return create(nullptr, Rect(), Size());
    }
    const Size size = texture->getContentSize();
    return create(texture, Rect(Vec2::ZERO, size), size);
}

SpriteFrame::~SpriteFrame() {
    if (_texture != nullptr) {
        _texture->release();
    }
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rectInPixels, const Size& originalSize) {
    if (texture == nullptr) {
        std::fprintf(stderr, "qz::SpriteFrame::create: null texture; load the image first\n");
        return false;
    }
    const float width = static_cast<float>(texture->getPixelsWide());
    const float height = static_cast<float>(texture->getPixelsHigh());
    // Edges that touch the image border are allowed, so a rectangle covering the whole image
    // passes.
    if (rectInPixels.getMinX() < 0 || rectInPixels.getMinY() < 0 ||
        rectInPixels.getMaxX() > width || rectInPixels.getMaxY() > height) {
        std::fprintf(stderr,
                     "qz::SpriteFrame::create: rectangle (%g, %g, %g x %g) leaves the %g x %g "
                     "image \"%s\"\n",
                     rectInPixels.origin.x, rectInPixels.origin.y, rectInPixels.size.width,
                     rectInPixels.size.height, width, height, texture->getPath().c_str());
        return false;
    }
    // Retained only after every check has passed: a refused frame keeps a null _texture and its
    // destructor releases nothing.
    texture->retain();
    _texture = texture;
    _rect = rectInPixels;
    _originalSize = originalSize;
    // Pixels become fractions of the image: in a 256 pixel wide texture, x 64 with width 32 gives
    // left 0.25 and right 0.375.
    _uv.left = rectInPixels.getMinX() / width;
    _uv.right = rectInPixels.getMaxX() / width;
    _uv.top = rectInPixels.getMinY() / height;
    _uv.bottom = rectInPixels.getMaxY() / height;
    return true;
}

}  // namespace qz

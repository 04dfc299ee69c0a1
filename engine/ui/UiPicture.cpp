/*
 * Turns a picture name into a sprite frame and draws it as one textured quad. load() looks the
 * name up with findFrame() and gives the result to setFrame(), the one place where _frame changes,
 * which keeps the reference count balanced through copies, reloads and destruction. getSize() and
 * draw() accept a picture that is not loaded.
 */
#include "engine/ui/UiPicture.h"

#include "engine/platform/ContentReport.h"
#include "engine/platform/FileUtils.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace qz {

// _frame is already null from its member initialiser, so setFrame() finds nothing to release.
UiPicture::UiPicture(const UiPicture& other) : _name(other._name) {
    setFrame(other._frame);
}

UiPicture& UiPicture::operator=(const UiPicture& other) {
    if (this != &other) {
        _name = other._name;
        setFrame(other._frame);
    }
    return *this;
}

UiPicture::~UiPicture() {
    setFrame(nullptr);
}

void UiPicture::setFrame(SpriteFrame* frame) {
    // Retaining the new frame before releasing the old one keeps a frame alive when it is set
    // again over itself.
    if (frame != nullptr) {
        frame->retain();
    }
    if (_frame != nullptr) {
        _frame->release();
    }
    _frame = frame;
}

SpriteFrame* UiPicture::findFrame(const std::string& name) {
    if (ContentReport::hasFailed(name)) {
        return nullptr;
    }
    if (FileUtils::getInstance()->isFileExist(name)) {
        // Once a file of that name exists the sheets are not tried, even when it yields no
        // texture.
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        return texture != nullptr ? SpriteFrame::createWithTexture(texture) : nullptr;
    }
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->findSpriteFrame(name)) {
        return frame;
    }
    if (!SpriteFrameCache::isInFailedSheet(name)) {
        ContentReport::missing(
            "qz::UiPicture", name,
            "no loaded sheet holds it either, so its widget is drawn without it");
    }
    return nullptr;
}

bool UiPicture::load(const std::string& name) {
    _name = name;
    SpriteFrame* frame = name.empty() ? nullptr : findFrame(name);
    setFrame(frame);
    // Clearing counts as success, although isLoaded() is then false.
    return frame != nullptr || name.empty();
}

Size UiPicture::getSize() const {
    return _frame != nullptr ? _frame->getOriginalSize() : Size::ZERO;
}

void UiPicture::draw(Renderer* renderer, const AffineTransform& nodeToWorld, const Rect& local,
                     const Color4B& color, const UvRect& part) const {
    if (_frame == nullptr || local.size.width <= 0.f || local.size.height <= 0.f) {
        return;
    }
    const UvRect& whole = _frame->getUvRect();
    const float du = whole.right - whole.left;
    const float dv = whole.bottom - whole.top;
    UvRect uv;
    // The part is scaled into the frame's own area: with whole running from 0.25 to 0.75, a
    // part.left of 0.5 gives 0.25 + 0.5 * 0.5 = 0.5.
    uv.left = whole.left + du * part.left;
    uv.right = whole.left + du * part.right;
    uv.top = whole.top + dv * part.top;
    uv.bottom = whole.top + dv * part.bottom;
    const Quad quad = QuadBuilder::make(nodeToWorld, local, uv, color);
    renderer->drawQuads(_frame->getTexture(), &quad, 1, BlendMode::Alpha);
}

}  // namespace qz

/*
 * Fills a rectangle with one colour by drawing a single quad without a texture, using the node's
 * own size, colour and opacity.
 */
#include "engine/scene/LayerColor.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/renderer/QuadBuilder.h"
#include "engine/renderer/Renderer.h"

namespace qz {

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    return finishCreate(layer, layer != nullptr && layer->initWithColor(color, width, height));
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    // Has to follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    // Alpha is kept as the node's opacity, so a later setOpacity replaces it.
    setOpacity(color.a);
    return true;
}

// The quad starts at the node's local origin, and its colour already includes what the parents
// pass down.
void LayerColor::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    const Quad quad = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), UvRect(),
                                        getDisplayedColor4B());
    renderer->drawQuads(nullptr, &quad, 1, BlendMode::Alpha);
}

}  // namespace qz

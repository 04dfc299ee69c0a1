/*
 * Adds a black quad to the base class's scene swap, its opacity following getProgress().
 */
#include "engine/scene/TransitionFade.h"

#include <new>

#include "engine/base/FinishCreate.h"
#include "engine/renderer/QuadBuilder.h"

namespace qz {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    auto* transition = new (std::nothrow) TransitionFade();
    return finishCreate(transition,
                        transition != nullptr && transition->initWithDuration(duration, scene));
}

// Black over everything, darkest at the swap half-way through.
void TransitionFade::draw(Renderer* renderer, const AffineTransform& nodeToWorld) {
    float progress = getProgress();
    // Rises from 0 to 1 and falls back: progress 0.25 and 0.75 both give 0.5.
    float darkness = progress < 0.5f ? progress * 2.f : (1.f - progress) * 2.f;
    // Adding 0.5 rounds to nearest, so darkness 0.5 becomes alpha 128 and 1 becomes 255.
    Color4B black(0, 0, 0, static_cast<uint8_t>(darkness * 255.f + 0.5f));
    Quad quad = QuadBuilder::make(nodeToWorld, Rect(Vec2::ZERO, getContentSize()), UvRect(), black);
    renderer->drawQuads(nullptr, &quad, 1, BlendMode::Alpha);
}

}  // namespace qz

#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"

namespace qz {

// A layer filled with one colour; its colour and opacity are the node's.
class LayerColor : public Layer {
  public:
    // Covers the design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer* renderer, const AffineTransform& nodeToWorld) override;

  protected:
    LayerColor() = default;
};

}  // namespace qz

#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"
#include "engine/renderer/Renderer.h"

namespace qz {

// Texture coordinates in [0, 1]: u from the image's left edge, v from its top row.
struct UvRect {
    float left = 0.f;
    float top = 0.f;
    float right = 1.f;
    float bottom = 1.f;
};

// Turns a rectangle in a node's content space into a quad in design coordinates.
class QuadBuilder {
  public:
    static Quad make(const AffineTransform& nodeToWorld, const Rect& local, const UvRect& uv,
                     const Color4B& color);
};

}  // namespace qz

/*
 * Transforms each corner of a rectangle separately and pairs it with its texture coordinate, so
 * rotation and skew carry over into the quad. All four corners share one colour.
 */
#include "engine/renderer/QuadBuilder.h"

namespace qz {

namespace {

Vertex corner(const AffineTransform& t, float x, float y, float u, float v, const Color4B& color) {
    const Vec2 p = t.apply(Vec2(x, y));
    Vertex vertex;
    vertex.x = p.x;
    vertex.y = p.y;
    vertex.u = u;
    vertex.v = v;
    vertex.color = color;
    return vertex;
}

}  // namespace

Quad QuadBuilder::make(const AffineTransform& nodeToWorld, const Rect& local, const UvRect& uv,
                       const Color4B& color) {
    const float x0 = local.getMinX();
    const float x1 = local.getMaxX();
    const float y0 = local.getMinY();
    const float y1 = local.getMaxY();
    Quad quad;
    // The image's top row belongs at the quad's top edge (y up).
    quad.bl = corner(nodeToWorld, x0, y0, uv.left, uv.bottom, color);
    // Under an identity transform, a rectangle from (10, 20) to (40, 60) puts br at (40, 20) with
    // uv.bottom and tr at (40, 60) with uv.top.
    quad.br = corner(nodeToWorld, x1, y0, uv.right, uv.bottom, color);
    quad.tl = corner(nodeToWorld, x0, y1, uv.left, uv.top, color);
    quad.tr = corner(nodeToWorld, x1, y1, uv.right, uv.top, color);
    return quad;
}

}  // namespace qz

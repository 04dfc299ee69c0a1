#pragma once

#include "engine/base/Types.h"

namespace qz {

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct AffineTransform {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies this one first, then `then`.
    AffineTransform followedBy(const AffineTransform& then) const;
    // Identity when this transform is singular (a node scaled to zero).
    AffineTransform inverse() const;

    static const AffineTransform IDENTITY;
};

}  // namespace qz

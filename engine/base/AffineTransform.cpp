/*
 * Composes and inverts 2D affine transforms, treating each as a 3x3 matrix whose last row is
 * fixed.
 */
#include "engine/base/AffineTransform.h"

namespace qz {

const AffineTransform AffineTransform::IDENTITY{};

AffineTransform AffineTransform::followedBy(const AffineTransform& then) const {
    AffineTransform r;
    r.a = then.a * a + then.c * b;
    r.b = then.b * a + then.d * b;
    r.c = then.a * c + then.c * d;
    r.d = then.b * c + then.d * d;
    // This translation is itself transformed by the second one before that one's own is added.
    r.tx = then.a * tx + then.c * ty + then.tx;
    r.ty = then.b * tx + then.d * ty + then.ty;
    return r;
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    // Dividing by a zero determinant would fill the result with infinities or NaN.
    if (det == 0.f) {
        return IDENTITY;
    }
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

}  // namespace qz

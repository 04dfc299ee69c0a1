/*
 * Holds the shared constants of the basic value types and their few calculations.
 */
#include "engine/base/Types.h"

#include <cmath>

namespace qz {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Size Size::ZERO{0.f, 0.f};

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};

const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};

float Vec2::length() const {
    return std::sqrt(x * x + y * y);
}

// All four edges count as inside, so a point on the common edge of two touching rectangles is in
// both.
bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

}  // namespace qz

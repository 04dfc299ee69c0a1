#include "effects/TweenType.h"

TweenType reverseTweenType(TweenType type) {
    const int32_t value = static_cast<int32_t>(type);
    if (value < static_cast<int32_t>(TweenType::SineIn) ||
        value > static_cast<int32_t>(TweenType::BounceInOut)) {
        return type;
    }
    // Each family is in, out, in-out from a value one past a multiple of three.
    switch ((value - 1) % 3) {
        case 0:
            return static_cast<TweenType>(value + 1);
        case 1:
            return static_cast<TweenType>(value - 1);
        default:
            return type;
    }
}

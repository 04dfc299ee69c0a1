/*
 * Computes the easing curves as plain functions of the time fraction; the In forms of bounce and
 * elastic are the Out forms with time and value turned around.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace qz::easing {

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}

float sineOut(float t) {
    return std::sin(t * kPi / 2.0f);
}

float sineInOut(float t) {
    return -0.5f * (std::cos(kPi * t) - 1.0f);
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float bounceOut(float t) {
    // Four parabolic hops, each lower than the last, the first rising from 0 to the ground at 1.
    constexpr float k = 7.5625f;
    constexpr float unit = 2.75f;
    if (t < 1.0f / unit) {
        return k * t * t;
    }
    if (t < 2.0f / unit) {
        // Moves t to the low point of this hop. As k is unit squared, the pieces meet at 1: at t =
        // 2 / 2.75 the shifted t is 0.5 / 2.75, giving 0.25 + 0.75.
        t -= 1.5f / unit;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / unit) {
        t -= 2.25f / unit;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / unit;
    return k * t * t + 0.984375f;
}

float elasticIn(float t, float period) {
    return 1.0f - elasticOut(1.0f - t, period);
}

float elasticOut(float t, float period) {
    // At t = 1 the formula can still be off by up to 2^-10, so the ends are returned as they are.
    if (t <= 0.0f || t >= 1.0f) {
        return t;
    }
    // A quarter period of shift starts the sine at -1, so the curve begins at -1 + 1 = 0.
    const float shift = period / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - shift) * 2.0f * kPi / period) + 1.0f;
}

}  // namespace qz::easing

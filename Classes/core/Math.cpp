/*
 * Does trigonometry in degrees and turns draws from GameRandom into booleans, integers and floats.
 * Each draw advances the one shared sequence, so adding or removing one shifts later results.
 */
#include "core/Math.h"

#include <cmath>
#include <ctime>

#include "core/GameRandom.h"

namespace {
constexpr float kPi = 3.1415927f;

float toRadians(float degrees) {
    return degrees * kPi / 180.0f;
}
}  // namespace

float Math::sin_d(float degrees) {
    return static_cast<float>(std::sin(static_cast<double>(toRadians(degrees))));
}

float Math::cos_d(float degrees) {
    return static_cast<float>(std::cos(static_cast<double>(toRadians(degrees))));
}

float Math::getRotation(const qz::Vec2& from, const qz::Vec2& to) {
    // With x passed before y, the angle is measured from the vertical: a target straight to the
    // right gives 90.
    return std::atan2(to.x - from.x, to.y - from.y) * 180.0f / kPi;
}

void Math::randomize() {
    seed(static_cast<unsigned>(std::time(nullptr)));
}

void Math::seed(unsigned value) {
    GameRandom::seed(value);
}

bool Math::random() {
    return GameRandom::next() % 2 == 0;
}

int Math::random(int low, int high) {
    if (low >= high) {
        return low;
    }
    // Widened so that a range across the whole int span does not overflow.
    long long span = static_cast<long long>(high) - low;
    // For 5 and 8 the span is 3, giving 5, 6 or 7.
    return static_cast<int>(low + GameRandom::next() % span);
}

int Math::random(int n) {
    return random(0, n);
}

float Math::random(float low, float high) {
    return low + (high - low) * static_cast<float>(GameRandom::next() % 4096) / 4095.0f;
}

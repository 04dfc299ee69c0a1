#pragma once

namespace qz {

// Exact at both ends, so an action finishing at t = 1 lands on its end value to the bit.
inline float lerp(float from, float to, float t) {
    return from * (1.0f - t) + to * t;
}

}  // namespace qz

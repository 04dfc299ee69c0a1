/*
 * Sorts its own copy of the times, leaving the caller's in the order they were measured.
 */
#include "support/FrameSpread.h"

#include <algorithm>
#include <numeric>

FrameSpread frameSpread(std::vector<double> times) {
    if (times.empty()) {
        return {};
    }
    std::sort(times.begin(), times.end());
    FrameSpread spread;
    // Of 20 times this takes index 19, the largest; of 100, index 95.
    spread.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    spread.mean =
        std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    return spread;
}

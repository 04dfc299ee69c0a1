/*
 * Times each frame on two clocks and turns the two series into benchmark counters. Each endFrame
 * must follow its own beginFrame on the same thread, because the CPU clock counts only the calling
 * thread. Every pair adds one entry to both series, so either length is the frame count.
 */
#include "support/FrameTimes.h"

#include <time.h>

#include <string>

#include <benchmark/benchmark.h>

#include "support/FrameSpread.h"

namespace {

double milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void reportSpread(benchmark::State& state, const std::string& name, const std::vector<double>& ms) {
    // Without frames the spread counters are left out rather than reported as 0 ms.
    if (ms.empty()) {
        return;
    }
    const FrameSpread spread = frameSpread(ms);
    state.counters[name + "_p95_ms"] = spread.p95;
    state.counters[name + "_mean_ms"] = spread.mean;
}

}  // namespace

void FrameTimes::beginFrame() {
    _cpuStart = milliseconds(CLOCK_THREAD_CPUTIME_ID);
    _wallStart = milliseconds(CLOCK_MONOTONIC);
}

void FrameTimes::endFrame() {
    _cpuMs.push_back(milliseconds(CLOCK_THREAD_CPUTIME_ID) - _cpuStart);
    _wallMs.push_back(milliseconds(CLOCK_MONOTONIC) - _wallStart);
}

void FrameTimes::report(benchmark::State& state) const {
    reportSpread(state, "cpu", _cpuMs);
    reportSpread(state, "wall", _wallMs);
    state.counters["frames"] = static_cast<double>(frames());
}

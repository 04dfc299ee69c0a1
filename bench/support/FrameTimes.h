#pragma once

#include <cstddef>
#include <vector>

namespace benchmark {
class State;
}

// Milliseconds each frame took of the game thread's CPU (CLOCK_THREAD_CPUTIME_ID: update, scene
// traversal and the GL calls that thread makes) and of the wall clock.
class FrameTimes {
  public:
    void beginFrame();
    void endFrame();
    std::size_t frames() const { return _cpuMs.size(); }
    // cpu_p95_ms, cpu_mean_ms, wall_p95_ms, wall_mean_ms and frames.
    void report(benchmark::State& state) const;

  private:
    double _cpuStart = 0.0;
    double _wallStart = 0.0;
    std::vector<double> _cpuMs;
    std::vector<double> _wallMs;
};

// Two colour bombs swapped on a full 9 x 9 board, from the swap to the settled board, headless at
// 1/60 s frames: the frames it takes and the CPU time they cost.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "harness/PlaySession.h"
#include "harness/SimEnvironment.h"
#include "level/Level.h"
#include "support/BenchLevel.h"
#include "support/TwoBombs.h"

namespace {

// CPU time of all the process's threads, not wall time: 2 s and 500,000 ns give 2,000,500.
double cpuMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

void BM_TwoColourBombs(benchmark::State& state) {
    double cpu = 0.0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Level> level = benchLevel(kTwoBombsLevel, "combo_bench");
        // The session is built on the level by reference, so the level has to outlive it; the
        // resets below destroy the session first.
        auto session = std::make_unique<PlaySession>(*level, 1);
        if (session->settle() != PlaySession::Status::Waiting) {
            std::fprintf(stderr, "combo_bench: the board did not come to rest at the start\n");
            std::exit(1);
        }
        // Settling has already used up frames, so only the difference from here belongs to the
        // swap.
        const long framesBefore = session->frames();
        state.ResumeTiming();
        // Read after timing resumes, and again before it pauses, so the library's own bookkeeping
        // stays out of the CPU figure.
        const double start = cpuMicroseconds();
        // The move is only started by play; settle then runs the cascade to its end, and is
        // skipped when the swap is refused.
        if (session->play({kBombRow, kBombColumn, Direction::Right}) !=
                PlaySession::MoveResult::Accepted ||
            session->settle() != PlaySession::Status::Waiting) {
            std::fprintf(stderr, "combo_bench: the swap of the two bombs did not play out\n");
            std::exit(1);
        }
        cpu += cpuMicroseconds() - start;
        frames += session->frames() - framesBefore;
        state.PauseTiming();
        session.reset();
        level.reset();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    // Both counters are means per swap: 3 runs of 200 frames in total 600 report 200.
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["cpu_us"] = cpu / runs;
}
BENCHMARK(BM_TwoColourBombs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Simulated player moves: a greedy bot on a 9 x 9 level with six colours, headless at 1/60 s
// frames, as quenzel-sim plays it; with the heap allocations of a move and of an idle frame.
#include <benchmark/benchmark.h>

#include "harness/PlaySession.h"
#include "support/AllocationCounter.h"
#include "support/GreedyPlay.h"

namespace {

void BM_GreedyMove(benchmark::State& state) {
    GreedyPlay play(1);
    long moves = 0;
    long restarts = 0;
    const long framesBefore = play.session().frames();
    const long allocationsBefore = allocationCount();
    long restartAllocations = 0;
    long restartFrames = 0;
    for (auto _ : state) {
        if (play.move()) {
            ++moves;
            continue;
        }
        state.PauseTiming();
        const long allocations = allocationCount();
        const long frames = play.session().frames();
        play.restart();
        restartAllocations += allocationCount() - allocations;
        restartFrames += play.session().frames() - frames;
        ++restarts;
        state.ResumeTiming();
    }
    const double made = static_cast<double>(moves > 0 ? moves : 1);
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["allocs_per_move"] =
        static_cast<double>(allocationCount() - allocationsBefore - restartAllocations) / made;
    state.counters["frames_per_move"] =
        static_cast<double>(play.session().frames() - framesBefore - restartFrames) / made;
    state.counters["restarts"] = static_cast<double>(restarts);
}
BENCHMARK(BM_GreedyMove)->Unit(benchmark::kMicrosecond);

// The board waits for the player and its hint already shows: nothing starts or ends in these
// frames.
void BM_IdleFrame(benchmark::State& state) {
    GreedyPlay play(1);
    // The hint shows three seconds after the board came to rest.
    constexpr int kPastTheHint = 4 * 60;
    for (int frame = 0; frame < kPastTheHint; ++frame) {
        play.session().step();
    }
    const long allocationsBefore = allocationCount();
    for (auto _ : state) {
        play.session().step();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocationCount() - allocationsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

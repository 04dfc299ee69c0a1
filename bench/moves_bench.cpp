// Simulated player moves: a greedy bot on a 9 x 9 level with six colours, headless at 1/60 s
// frames, as quenzel-sim plays it; with the heap allocations of a move and of an idle frame.
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "core/PlaySession.h"
#include "support/GreedyPlay.h"

namespace {

long g_allocations = 0;

void BM_GreedyMove(benchmark::State& state) {
    GreedyPlay play(1);
    long moves = 0;
    long restarts = 0;
    const long framesBefore = play.session().frames();
    const long allocationsBefore = g_allocations;
    long restartAllocations = 0;
    long restartFrames = 0;
    for (auto _ : state) {
        if (play.move()) {
            ++moves;
            continue;
        }
        state.PauseTiming();
        const long allocations = g_allocations;
        const long frames = play.session().frames();
        play.restart();
        restartAllocations += g_allocations - allocations;
        restartFrames += play.session().frames() - frames;
        ++restarts;
        state.ResumeTiming();
    }
    const double made = static_cast<double>(moves > 0 ? moves : 1);
    state.counters["moves_per_second"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["allocs_per_move"] =
        static_cast<double>(g_allocations - allocationsBefore - restartAllocations) / made;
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
    const long allocationsBefore = g_allocations;
    for (auto _ : state) {
        play.session().step();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(g_allocations - allocationsBefore) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

// Every heap allocation of the program is counted. They stay out of line: inlined, GCC takes
// the malloc() and free() inside them for a mismatched pair.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* memory = std::malloc(size > 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size > 0 ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return operator new(size, std::nothrow);
}
[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

BENCHMARK_MAIN();

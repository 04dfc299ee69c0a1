// Heap allocations (operator new, by any thread) in the frames of the whole game scene
// (background, top bar, board, booster bar) drawn in a real window while the board waits for the
// player: after the intro, before the hint shows three seconds later. On the campaign level that
// brings in each feature, so that every kind of cell, cover, obstacle and goal is on a board once,
// and the running clock of a timed level. Needs a display; `make bench` gives it a virtual one.
#include <cstdio>
#include <iterator>
#include <string>

#include <benchmark/benchmark.h>

#include "board/Board.h"
#include "board/GameHint.h"
#include "scene/GamePlayScene.h"
#include "support/AllocationCounter.h"
#include "support/BenchGameLevel.h"
#include "support/BenchWindow.h"

namespace {

// Colour goals, paper, ice, locks, both kinds of hole, chocolate, cakes, time bombs, ingredients,
// drop boxes, pigs, moving cakes, question candies, drop entrances, portals, empty cells, a clock.
constexpr int kLevels[] = {1, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 18, 19, 20, 21, 23, 24, 25};
// The hint shows after three seconds of waiting: two and a half are idle for sure.
constexpr int kIdleFrames = 150;

bool hintShows() {
    const GameHint* hint = GamePlayScene::_instance->board->hint;
    return hint != nullptr && hint->isVisible();
}

BenchWindow* openWindow() {
    static BenchWindow* shared = [] {
        auto* opened = new BenchWindow();
        openBenchGameWindow(*opened, "idle frame bench");
        return opened;
    }();
    return shared;
}

void BM_GameSceneIdleFrame(benchmark::State& state) {
    BenchWindow* window = openWindow();
    if (!window->problem.empty()) {
        state.SkipWithError(window->problem.c_str());
        return;
    }
    long allocations = 0;
    long frames = 0;
    std::string allocatingLevels;
    size_t next = 0;
    for (auto _ : state) {
        const int number = kLevels[next++ % std::size(kLevels)];
        state.PauseTiming();
        std::fprintf(stderr, "idle_frame_bench: level %d, %zu of %zu\n", number, next,
                     std::size(kLevels));
        if (!openGameLevel(*window, number)) {
            const std::string problem =
                "level " + std::to_string(number) + " of the campaign did not open or come to rest";
            state.SkipWithError(problem.c_str());
            return;
        }
        state.ResumeTiming();
        const long before = allocationCount();
        for (int i = 0; i < kIdleFrames; ++i) {
            drawBenchFrame(*window);
        }
        const long made = allocationCount() - before;
        if (!gameBoardWaits() || hintShows()) {
            state.SkipWithError("the board stopped waiting or showed the hint in its idle frames");
            return;
        }
        allocations += made;
        frames += kIdleFrames;
        if (made > 0) {
            allocatingLevels += " " + std::to_string(number) + ":" + std::to_string(made);
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["frames"] = static_cast<double>(frames);
    if (!allocatingLevels.empty()) {
        state.SetLabel("allocations by level:" + allocatingLevels);
    }
}
BENCHMARK(BM_GameSceneIdleFrame)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(static_cast<int64_t>(std::size(kLevels)));

}  // namespace

BENCHMARK_MAIN();

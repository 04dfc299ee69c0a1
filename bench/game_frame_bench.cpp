// Frames of the whole game scene (background, top bar, board, booster bar) in a real window
// while two colour bombs clear a full 9 x 9 board and it refills, from the swap until the board
// waits for the player again: milliseconds per frame, mean and 95th percentile, of the game's
// own thread's CPU (the game and the GL calls it makes) and of the wall clock until the frame is
// drawn. Under Xvfb Mesa draws in software in threads of its own, so the wall time is mostly
// theirs. Needs a display; `make bench` gives it a virtual one.
#include <benchmark/benchmark.h>

#include "level/LevelManager.h"
#include "support/BenchGameLevel.h"
#include "support/BenchWindow.h"
#include "support/FrameTimes.h"
#include "support/TwoBombs.h"

namespace {

BenchWindow* openWindow() {
    static BenchWindow* shared = [] {
        auto* opened = new BenchWindow();
        if (openBenchGameWindow(*opened, "game frame bench")) {
            LevelManager::getInstance()->loadFromText(twoBombsLevelFile(), "game_frame_bench");
        }
        return opened;
    }();
    return shared;
}

void swapTheBombs(const BenchWindow& window) {
    pressBoardCell(kBombRow, kBombColumn);
    drawBenchFrame(window);
    dragToBoardCell(kBombRow, kBombColumn + 1);
}

// Frames from the swap until the board waits again; false when it never does.
bool drawTheCascade(const BenchWindow& window, FrameTimes& times) {
    for (int i = 0; i < kMaxCascadeFrames; ++i) {
        times.beginFrame();
        drawBenchFrame(window);
        times.endFrame();
        if (gameBoardWaits()) {
            return true;
        }
    }
    return false;
}

void BM_GameSceneCascadeFrame(benchmark::State& state) {
    BenchWindow* window = openWindow();
    if (!window->problem.empty()) {
        state.SkipWithError(window->problem.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openGameLevel(*window, 1)) {
            state.SkipWithError("the bench level did not come to rest after its intro");
            return;
        }
        state.ResumeTiming();
        const size_t before = times.frames();
        swapTheBombs(*window);
        if (!drawTheCascade(*window, times) || times.frames() - before < kMinCascadeFrames) {
            state.SkipWithError("the two colour bombs did not set off a cascade");
            return;
        }
    }
    state.counters["frames_per_cascade"] =
        static_cast<double>(times.frames()) / static_cast<double>(state.iterations());
    times.report(state);
}
BENCHMARK(BM_GameSceneCascadeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

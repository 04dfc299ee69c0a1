// Frames of the whole game scene (background, top bar, board, booster bar) in a real window
// while two colour bombs clear a full 9 x 9 board and it refills, from the swap until the board
// waits for the player again: milliseconds per frame, mean and 95th percentile, of the game's
// own thread's CPU (the game and the GL calls it makes) and of the wall clock until the frame is
// drawn. Under Xvfb Mesa draws in software in threads of its own, so the wall time is mostly
// theirs. Needs a display; `make bench` gives it a virtual one.
#include <SDL.h>
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/GlWindow.h"
#include "backend/sdl/SdlRunner.h"
#include "board/Board.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "core/Math.h"
#include "effects/MyCCBIHelper.h"
#include "level/LevelManager.h"
#include "platform/FileUtils.h"
#include "platform/UserDefault.h"
#include "scene/GamePlayScene.h"
#include "support/BenchWindow.h"

namespace {

// Colours 1-4 without a line, the two bombs side by side in the middle row; far more targets
// and moves than one cascade uses, so the level never ends.
constexpr const char* kLevelFile =
    R"({"levels":[{"Height":9,"Width":9,"cells":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
    "candies":[[1,2,3,4,1,2,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,71,71,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],[0,0,0,0,0,0,0,0,0]],
    "moveortime":0,"movecount":100,"targets":[{"target":1,"count":1000000},
    {"target":0,"count":0},{"target":0,"count":0},{"target":0,"count":0}],
    "scores":[1000,2000,3000],"color":63,"generateMoving":false}]})";
constexpr float kFrame = 1.f / 60.f;
// The intro and the first settling take about two seconds; a cascade well under twenty.
constexpr int kMaxWaitFrames = 1200;

using Window = BenchWindow;

struct FrameTimes {
    std::vector<double> cpuMs;
    std::vector<double> wallMs;
};

double milliseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void drawFrame(const Window& window) {
    qz::Director::getInstance()->mainLoop(kFrame);
    // The software renderer works in its own threads; the frame is done when they are.
    glFinish();
    SDL_GL_SwapWindow(window.window.getWindow());
}

bool boardWaits() {
    const GamePlayScene* scene = GamePlayScene::_instance;
    return scene != nullptr && scene->board != nullptr && scene->board->acceptingInput &&
           scene->board->state == Board::kStateWaiting;
}

bool drawUntilBoardWaits(const Window& window, FrameTimes* times) {
    for (int i = 0; i < kMaxWaitFrames && !boardWaits(); ++i) {
        const double cpu = milliseconds(CLOCK_THREAD_CPUTIME_ID);
        const double wall = milliseconds(CLOCK_MONOTONIC);
        drawFrame(window);
        if (times != nullptr) {
            times->cpuMs.push_back(milliseconds(CLOCK_THREAD_CPUTIME_ID) - cpu);
            times->wallMs.push_back(milliseconds(CLOCK_MONOTONIC) - wall);
        }
    }
    return boardWaits();
}

// Sorts them.
void report(benchmark::State& state, const std::string& name, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    double total = 0.0;
    for (double one : ms) {
        total += one;
    }
    state.counters[name + "_p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    state.counters[name + "_mean_ms"] = total / static_cast<double>(ms.size());
}

Window* openWindow() {
    static Window* shared = [] {
        auto* opened = new Window();
        if (!openBenchWindow(*opened, "game frame bench")) {
            return opened;
        }
        // The player's own progress is never touched.
        const std::filesystem::path store =
            std::filesystem::temp_directory_path() / "quenzel-game-frame-bench";
        std::filesystem::create_directories(store);
        qz::UserDefault::setStorePath((store / "quenzel.db").string());
        MyCCBIHelper::loadPlistFiles();
        LevelManager::getInstance()->loadFromText(kLevelFile, "game_frame_bench");
        return opened;
    }();
    return shared;
}

// A new game scene on the bench level, drawn until the intro is over and the board waits.
bool openLevel(const Window& window) {
    Math::seed(1);
    if (!LevelManager::getInstance()->setCurrentLevel(1)) {
        return false;
    }
    qz::Director* director = qz::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(GamePlayScene::createScene());
    } else {
        director->replaceScene(GamePlayScene::createScene());
    }
    drawFrame(window);
    return drawUntilBoardWaits(window, nullptr);
}

void swapTheBombs(const Window& window) {
    const Board* board = GamePlayScene::_instance->board;
    const qz::Vec2 from = board->convertToWorldSpace(board->getCellPosition(4, 4));
    const qz::Vec2 to = board->convertToWorldSpace(board->getCellPosition(4, 5));
    qz::EventDispatcher* input = qz::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(0, from);
    drawFrame(window);
    input->dispatchTouchMoved(0, to);
    input->dispatchTouchEnded(0, to);
}

void BM_GameSceneCascadeFrame(benchmark::State& state) {
    Window* window = openWindow();
    if (!window->problem.empty()) {
        state.SkipWithError(window->problem.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        if (!openLevel(*window)) {
            state.SkipWithError("the bench level did not come to rest after its intro");
            return;
        }
        state.ResumeTiming();
        const size_t before = times.cpuMs.size();
        swapTheBombs(*window);
        if (!drawUntilBoardWaits(*window, &times) || times.cpuMs.size() - before < 60) {
            state.SkipWithError("the two colour bombs did not set off a cascade");
            return;
        }
    }
    state.counters["frames_per_cascade"] =
        static_cast<double>(times.cpuMs.size()) / static_cast<double>(state.iterations());
    report(state, "cpu", times.cpuMs);
    report(state, "wall", times.wallMs);
}
BENCHMARK(BM_GameSceneCascadeFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

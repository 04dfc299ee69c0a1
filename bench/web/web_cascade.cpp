// The cascade of bench/game_frame_bench.cpp in the browser: the whole game scene on the two
// colour bombs' level, drawn by the web runner on the browser's animation frames, the bombs
// swapped as a finger swaps them, and the frames from the swap until the board waits again, over
// two cascades. A frame's time is the runner's mainLoop with the WebGL calls it makes: the page's
// main thread is the game thread, and the browser only queues the calls for its GPU process.
// bench/web/web_bench.mjs reads the console: `web-bench: ` lines of progress, the figures as
// `web-bench figures: {JSON}`, or `web-bench failed: why`.
#include <cstdio>
#include <string>
#include <vector>

#include "backend/headless/HeadlessBackend.h"
#include "backend/web/WebRunner.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/UserDefault.h"
#include "level/LevelManager.h"
#include "support/BenchGameLevel.h"
#include "support/FrameSpread.h"
#include "support/TwoBombs.h"

namespace {

constexpr int kCascades = 2;

// Runs the cascades from the end of each frame, where the desktop bench acts between frames. A
// frame's time is known only once the runner's mainLoop has returned: at the next frame's end.
class CascadeBench : public qz::Application {
  public:
    explicit CascadeBench(const qz::WebRunner& runner) : _runner(runner) {}

    bool applicationDidFinishLaunching() override {
        MyCCBIHelper::loadPlistFiles();
        LevelManager::getInstance()->loadFromText(twoBombsLevelFile(), "web_cascade");
        qz::Director::getInstance()->addFrameEndListener([this] { afterFrame(); });
        return startGameLevel(1);
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    enum class Step { Intro, Pressed, Cascade, Settled, Over };

    void afterFrame() {
        if (_lastFrameTimed) {
            _frameMs.push_back(_runner.getLastMainLoopMs());
            _lastFrameTimed = false;
        }
        switch (_step) {
            case Step::Intro:
                if (gameBoardWaits()) {
                    pressBoardCell(kBombRow, kBombColumn);
                    _step = Step::Pressed;
                } else if (++_introFrames > kMaxIntroFrames) {
                    fail("the bench level did not come to rest after its intro");
                }
                break;
            case Step::Pressed:
                dragToBoardCell(kBombRow, kBombColumn + 1);
                _step = Step::Cascade;
                _cascadeFrames = 0;
                break;
            case Step::Cascade:
                _lastFrameTimed = true;
                ++_cascadeFrames;
                if (gameBoardWaits()) {
                    _step = _cascadeFrames < kMinCascadeFrames ? Step::Over : Step::Settled;
                } else if (_cascadeFrames >= kMaxCascadeFrames) {
                    _step = Step::Over;
                }
                if (_step == Step::Over) {
                    fail("the two colour bombs did not set off a cascade");
                }
                break;
            case Step::Settled:
                std::printf("web-bench: cascade %d of %d, %d frames\n", ++_cascadesDone, kCascades,
                            _cascadeFrames);
                if (_cascadesDone < kCascades) {
                    startGameLevel(1);
                    _introFrames = 0;
                    _step = Step::Intro;
                } else {
                    report();
                }
                break;
            case Step::Over:
                break;
        }
    }

    void report() {
        _step = Step::Over;
        const FrameSpread spread = frameSpread(_frameMs);
        std::printf(
            "web-bench figures: {\"cascades\":%d,\"frames\":%zu,\"frames_per_cascade\":%.1f,"
            "\"frame_p95_ms\":%.3f,\"frame_mean_ms\":%.3f}\n",
            kCascades, _frameMs.size(), static_cast<double>(_frameMs.size()) / kCascades,
            spread.p95, spread.mean);
        std::fflush(stdout);
    }

    void fail(const char* why) {
        _step = Step::Over;
        std::printf("web-bench failed: %s\n", why);
        std::fflush(stdout);
    }

    const qz::WebRunner& _runner;
    Step _step = Step::Intro;
    int _introFrames = 0;
    int _cascadeFrames = 0;
    int _cascadesDone = 0;
    bool _lastFrameTimed = false;
    std::vector<double> _frameMs;
};

// What lives as long as the page: the page never returns from its frames.
struct WebBench {
    qz::WebRunner runner;
    CascadeBench app{runner};
};

}  // namespace

int main() {
    // What runs before the canvas's context exists draws and sounds nothing.
    qz::HeadlessBackend::install();
    qz::FileUtils* files = qz::FileUtils::getInstance();
    for (const std::string root : {"/Resources", "/assets"}) {
        files->addSearchPath(root);
        files->addSearchPath(root + "/res");
    }
    // A new player's store, in memory for as long as the page lives.
    qz::UserDefault::setStorePath("/tmp/quenzel.db");
    static WebBench bench;
    qz::RunOptions options;
    options.mute = true;
    if (bench.runner.run(&bench.app, options) != 0) {
        std::printf("web-bench failed: the web runner did not start\n");
        return 1;
    }
    return 0;
}

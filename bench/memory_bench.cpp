// The most memory quenzel holds while a level is played in its window, reached as a player does
// (title, map, entry dialog, with every sheet and sound start-up preloads): a drag every half
// second across the board for 20 seconds of play, measured by the kernel's peak resident size of
// the process. Needs a display; `make bench` gives it a virtual one.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/ProgramLaunch.h"

namespace {

// Title play button, level 1 on a fresh map, the entry dialog's play button, at these times.
constexpr const char* kToTheFirstLevel[] = {"360,260@1", "472,400@3", "360,300@4"};
constexpr float kPlayFrom = 8.f;
constexpr float kPlaySeconds = 20.f;
constexpr float kDragEvery = 0.5f;
// Neighbouring cells over the middle of the board, in design units.
constexpr float kCell = 75.f;
constexpr float kLeft = 135.f;
constexpr float kBottom = 330.f;
constexpr int kColumns = 7;
constexpr int kRows = 7;

std::vector<std::string> playArguments(const std::string& folder) {
    std::vector<std::string> words = {"--data-dir",   folder,
                                      "--level",      "1",
                                      "--seed",       "1",
                                      "--screenshot", folder + "/play.png",
                                      "--after",      std::to_string(kPlaySeconds)};
    int step = 0;
    for (float at = 3.f; at < kPlaySeconds; at += kDragEvery, ++step) {
        const int col = step % kColumns;
        const int row = (step / kColumns) % kRows;
        const float x = kLeft + kCell * static_cast<float>(col);
        const float y = kBottom + kCell * static_cast<float>(row);
        // Alternately right and up, so some of the swaps line candies up.
        const float toX = step % 2 == 0 ? x + kCell : x;
        const float toY = step % 2 == 0 ? y : y + kCell;
        words.push_back("--touch");
        words.push_back(std::to_string(x) + "," + std::to_string(y) + ">" + std::to_string(toX) +
                        "," + std::to_string(toY) + "@" + std::to_string(at));
    }
    return words;
}

void BM_PeakMemoryWhilePlaying(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY: run under xvfb-run (make bench does)");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = benchScratchFolder();
    long peakKilobytes = 0;
    for (auto _ : state) {
        const ProgramLaunch launch = launchProgram(QZ_PROGRAM, playArguments(folder));
        if (!launch.problem.empty() || launch.exitStatus != 0) {
            const std::string problem = !launch.problem.empty()
                                            ? launch.problem
                                            : std::string(QZ_PROGRAM) + " ended with status " +
                                                  std::to_string(launch.exitStatus);
            state.SkipWithError(problem.c_str());
            return;
        }
        state.SetIterationTime(launch.seconds);
        peakKilobytes = std::max(peakKilobytes, launch.peakKilobytes);
    }
    state.counters["peak_mb"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(BM_PeakMemoryWhilePlaying)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

// How long a player waits from starting quenzel to the first frame of the title screen, with
// every sheet and sound preloaded as start-up does: the program is started afresh each time and
// timed from the spawn until it says it drew its first frame. Needs a display; `make bench` gives
// it a virtual one.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "support/ProgramLaunch.h"

namespace {

constexpr const char* kReport = "first frame drawn ";

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BM_StartToFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        state.SkipWithError("no DISPLAY: run under xvfb-run (make bench does)");
        return;
    }
    // Build machines have no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string folder = benchScratchFolder();
    std::vector<double> wallMs;
    std::vector<double> inMainMs;
    for (auto _ : state) {
        const ProgramLaunch launch =
            launchProgram(QZ_PROGRAM,
                          {"--data-dir", folder, "--report-first-frame", "--screenshot",
                           folder + "/first.png", "--after", "0"},
                          kReport);
        const size_t at = launch.printed.find(kReport);
        if (!launch.problem.empty() || at == std::string::npos) {
            const std::string problem =
                !launch.problem.empty() ? launch.problem
                                        : std::string(QZ_PROGRAM) + " drew no frame (exit status " +
                                              std::to_string(launch.exitStatus) + ")";
            state.SkipWithError(problem.c_str());
            return;
        }
        state.SetIterationTime(launch.seconds);
        wallMs.push_back(launch.seconds * 1000.0);
        inMainMs.push_back(
            std::atof(launch.printed.c_str() + at + std::char_traits<char>::length(kReport)));
    }
    state.counters["median_ms"] = median(wallMs);
    state.counters["in_main_median_ms"] = median(inMainMs);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

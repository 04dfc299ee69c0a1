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

namespace {

// The file format always holds ten rows. Colours 1-4 in a pattern without a line, the two bombs
// side by side in the middle row; the sources bring all six colours.
constexpr const char* kLevel =
    R"({"Height":9,"Width":9,"cells":[[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0]],
    "candies":[[1,2,3,4,1,2,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,71,71,3,4,1],[3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],
    [3,4,1,2,3,4,1,2,3],[1,2,3,4,1,2,3,4,1],[0,0,0,0,0,0,0,0,0]],
    "moveortime":0,"movecount":100,"targets":[{"target":1,"count":1000000},
    {"target":0,"count":0},{"target":0,"count":0},{"target":0,"count":0}],
    "scores":[1000,2000,3000],"color":63,"generateMoving":false})";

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
        std::unique_ptr<Level> level = benchLevel(kLevel, "combo_bench");
        auto session = std::make_unique<PlaySession>(*level, 1);
        if (session->settle() != PlaySession::Status::Waiting) {
            std::fprintf(stderr, "combo_bench: the board did not come to rest at the start\n");
            std::exit(1);
        }
        const long framesBefore = session->frames();
        state.ResumeTiming();
        const double start = cpuMicroseconds();
        if (session->play({4, 4, Direction::Right}) != PlaySession::MoveResult::Accepted ||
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
    state.counters["frames"] = static_cast<double>(frames) / runs;
    state.counters["cpu_us"] = cpu / runs;
}
BENCHMARK(BM_TwoColourBombs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

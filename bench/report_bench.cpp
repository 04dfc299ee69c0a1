// How long `quenzel-sim report` takes over the whole campaign, 200 runs a level with the greedy
// bot on two worker processes, as a level designer runs it after changing the levels. One run of
// the real program, timed from its start to its end.
#include <string>

#include <benchmark/benchmark.h>

#include "support/ProgramLaunch.h"

namespace {

void BM_CampaignReportOnTwoCores(benchmark::State& state) {
    const std::string out = benchScratchFolder() + "/report";
    for (auto _ : state) {
        const ProgramLaunch launch = launchProgram(
            QZ_SIM, {"report", "--levels", QZ_RESOURCE_DIR "/levels/levels.json", "--runs", "200",
                     "--bot", "greedy", "--jobs", "2", "--out", out});
        if (!launch.problem.empty() || launch.exitStatus != 0) {
            const std::string problem = !launch.problem.empty()
                                            ? launch.problem
                                            : std::string(QZ_SIM) + " report ended with status " +
                                                  std::to_string(launch.exitStatus);
            state.SkipWithError(problem.c_str());
            return;
        }
        state.SetIterationTime(launch.seconds);
    }
}
BENCHMARK(BM_CampaignReportOnTwoCores)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

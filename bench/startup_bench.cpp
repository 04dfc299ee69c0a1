// How long a player waits from starting quenzel to its first drawn frame: the program is
// started afresh each time and timed from the spawn until it says it drew its first frame.
// Needs a display; `make bench` gives it a virtual one.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

extern char** environ;

namespace {

constexpr const char* kReport = "first frame drawn ";

struct Launch {
    double seconds = 0.0;
    // What the program measured itself, from main() on.
    double inMainMs = 0.0;
    std::string problem;
};

std::string scratchFolder() {
    static const std::string folder = [] {
        char dir[] = "/tmp/quenzel-startup-XXXXXX";
        return mkdtemp(dir) != nullptr ? std::string(dir) : std::string("/tmp");
    }();
    return folder;
}

Launch launchOnce() {
    Launch launch;
    const std::string folder = scratchFolder();
    const std::string shot = folder + "/first.png";
    std::vector<std::string> words = {
        QZ_PROGRAM,     "--data-dir", folder,    "--report-first-frame",
        "--screenshot", shot,         "--after", "0"};
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        launch.problem = "cannot make a pipe";
        return launch;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, QZ_PROGRAM, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        launch.problem = std::string("cannot start ") + QZ_PROGRAM;
        return launch;
    }
    std::string printed;
    char buffer[256];
    ssize_t got = 0;
    while (printed.find('\n', printed.find(kReport)) == std::string::npos &&
           (got = read(out[0], buffer, sizeof buffer)) > 0) {
        printed.append(buffer, static_cast<size_t>(got));
    }
    launch.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    const size_t at = printed.find(kReport);
    if (at == std::string::npos) {
        launch.problem = std::string(QZ_PROGRAM) + " drew no frame (exit status " +
                         std::to_string(WEXITSTATUS(status)) + ")";
    } else {
        launch.inMainMs = std::atof(printed.c_str() + at + std::char_traits<char>::length(kReport));
    }
    return launch;
}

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
    std::vector<double> wallMs;
    std::vector<double> inMainMs;
    for (auto _ : state) {
        const Launch launch = launchOnce();
        if (!launch.problem.empty()) {
            state.SkipWithError(launch.problem.c_str());
            return;
        }
        state.SetIterationTime(launch.seconds);
        wallMs.push_back(launch.seconds * 1000.0);
        inMainMs.push_back(launch.inMainMs);
    }
    state.counters["median_ms"] = median(wallMs);
    state.counters["in_main_median_ms"] = median(inMainMs);
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace

BENCHMARK_MAIN();

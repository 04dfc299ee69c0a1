/*
 * Spawns a program with its stdout on a pipe, collects what it prints, times it, and waits for its
 * exit status and peak memory. Failures before the program runs come back in the problem text.
 */
#include "support/ProgramLaunch.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

extern char** environ;

std::string benchScratchFolder() {
    static const std::string folder = [] {
        // mkdtemp() rewrites the X's in place, so it needs a writable array.
        char dir[] = "/tmp/quenzel-bench-XXXXXX";
        return mkdtemp(dir) != nullptr ? std::string(dir) : std::string("/tmp");
    }();
    return folder;
}

namespace {

// A read can end in the middle of a line, so the text alone is not enough: the newline shows that
// a value printed after it has arrived whole.
bool holdsCompleteLine(const std::string& printed, const std::string& until) {
    const size_t at = printed.find(until);
    return at != std::string::npos && printed.find('\n', at) != std::string::npos;
}

}  // namespace

ProgramLaunch launchProgram(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& until) {
    ProgramLaunch launch;
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        // These pointers reach into words, which must not change until the spawn is done.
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
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this write end, read() would never report the end of the output.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        launch.problem = "cannot start " + program;
        return launch;
    }
    char buffer[256];
    ssize_t got = 0;
    bool timed = false;
    // Reading goes on after the time is taken, so the child cannot block on a full pipe.
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        launch.printed.append(buffer, static_cast<size_t>(got));
        if (!timed && !until.empty() && holdsCompleteLine(launch.printed, until)) {
            launch.seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            timed = true;
        }
    }
    // Without a matching line, the time runs until the output closes.
    if (!timed) {
        launch.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) == child) {
        launch.peakKilobytes = usage.ru_maxrss;
        // A program ended by a signal has no exit status and gets -1.
        launch.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return launch;
}

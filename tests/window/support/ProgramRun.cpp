/*
 * Runs a shell command to its end with both output streams sent to temporary files, then reads
 * these back into the result and removes them. The process id in the names keeps test processes
 * that run side by side apart. Runs within one process share the names, so they have to follow one
 * another.
 */
#include "support/ProgramRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgramRun ProgramRun::of(const std::string& commandLine) {
    const std::string base =
        ::testing::TempDir() + "program_run_" + std::to_string(::getpid()) + "_";
    const std::string outPath = base + "out.txt";
    const std::string errPath = base + "err.txt";
    const int status =
        std::system((commandLine + " >'" + outPath + "' 2>'" + errPath + "'").c_str());
    ProgramRun run;
    // -1 when the shell did not exit normally, for example because a signal ended it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readAll(outPath);
    run.err = readAll(errPath);
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

std::vector<std::string> ProgramRun::linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string touchOption(const qz::Vec2& at, float seconds) {
    return "--touch " + std::to_string(static_cast<int>(at.x)) + "," +
           std::to_string(static_cast<int>(at.y)) + "@" + std::to_string(seconds) + " ";
}

#pragma once

#include <string>
#include <vector>

#include "harness/Bot.h"
#include "harness/SimMove.h"

// The command line of quenzel-sim, checked.
struct SimArguments {
    enum class Command { Help, Replay, Play, Record, Soak, Lint, Report };

    Command command = Command::Help;
    // The level file; lint's FILE.
    std::string levels;
    int level = 0;
    unsigned seed = 0;
    std::vector<SimMove> moves;
    int runs = 0;
    BotKind bot = BotKind::Greedy;
    int jobs = 1;
    bool json = false;
    // Where report writes its tables and picture.
    std::string outDir = "report";
    // soak: the games to play, how often the resident memory is looked at, and how far it may
    // grow beyond the first look after every level has been played.
    int games = 0;
    int sampleEvery = 500;
    int rssAllowanceMib = 2;

    // The arguments after the program name. False, with what is wrong and what to do in
    // `problem`, when they do not form a command.
    static bool parse(const std::vector<std::string>& args, SimArguments* out,
                      std::string* problem);
    static const char* usage();
};

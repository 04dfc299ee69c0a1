/*
 * Builds a shell command for the game program, runs it through ProgramRun and splits its standard
 * output into report lines, which the other functions search for a key word. The fixed seed goes
 * with each run, so two runs with the same arguments and progress can be compared. Booster stock
 * has to be stored before the run that should see it.
 */
#include "support/GamePlayRun.h"

#include <sstream>

#include "LevelFileStore.h"
#include "engine/platform/UserDefault.h"

GamePlayRun GamePlayRun::of(int level, const std::string& arguments, const std::string& dataDir,
                            const std::string& levelFile) {
    // Single quotes keep a path with spaces in one piece for the shell, so neither path may hold a
    // single quote itself.
    const std::string levels = levelFile.empty() ? "" : " --levels '" + levelFile + "'";
    GamePlayRun run;
    run.program = ProgramRun::of(std::string("'") + QZ_PROGRAM + "' --data-dir '" + dataDir + "'" +
                                 levels + " --no-ads --level " + std::to_string(level) +
                                 " --seed 3 --report-play " + arguments);
    std::istringstream in(run.program.out);
    for (std::string line; std::getline(in, line);) {
        run.report.push_back(line);
    }
    return run;
}

std::string GamePlayRun::firstHint() const {
    for (const std::string& line : report) {
        const size_t at = line.find("hint ");
        if (at != std::string::npos) {
            return line.substr(at + 5);
        }
    }
    return "";
}

int reportField(const std::string& line, const std::string& key) {
    // The first match in the line counts, even at the end of a longer word. In "score 120 moves 7"
    // the key "moves" is found at 10, and stoi reads from 16. It throws if no number follows the
    // key.
    const size_t at = line.find(key + " ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 1));
}

std::vector<int> reportTargets(const std::string& line) {
    std::vector<int> counts;
    const size_t at = line.find("targets ");
    if (at == std::string::npos) {
        return counts;
    }
    std::istringstream in(line.substr(at + 8));
    // Reading ends at the first word that is not a number, so "targets 3 0 moves 5" gives {3, 0}.
    for (int count = 0; in >> count;) {
        counts.push_back(count);
    }
    return counts;
}

void storeBoosterStock(const std::string& dataDir, const std::string& levelFile,
                       const std::string& stock) {
    // The store is one instance for the whole process: it is pointed at the run's file, written,
    // then dropped, so that the test does not go on working in that file.
    qz::UserDefault::setStorePath(LevelFileStore::pathFor(dataDir + "/quenzel.db", levelFile));
    qz::UserDefault::getInstance()->setStringForKey("BoosterCount", stock);
    qz::UserDefault::destroyInstance();
    qz::UserDefault::setStorePath("");
}

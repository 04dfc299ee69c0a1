/*
 * Kills a child process again and again while it writes frames to one store file, and checks after
 * each kill what is left. The child goes on from the frame number it finds, so the count grows
 * from kill to kill. The file is first checked by SQLite itself, then read through GameData and
 * compared with the values that StoreCrashFrame computes for the stored frame number.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "data/GameData.h"
#include "data/StoreCrashFrame.h"
#include "engine/platform/UserDefault.h"
#include "support/TempStore.h"

extern char** environ;

namespace {

namespace frames = StoreCrashFrame;

// The full thousand in every build: a kill and its checks take some 15 ms even under
// AddressSanitizer.
constexpr int kKills = 1000;
constexpr int kLongestDelayUs = 20000;
// A fixed seed repeats the same delays on each run, though where in the child's work a kill lands
// still depends on the machine.
constexpr unsigned kSeed = 20240611;

// Returns "ok" for a sound database, otherwise the problems found or SQLite's error text. Opening
// for writing lets SQLite recover from a journal the killed child left behind; without the create
// flag, a missing file is an error instead of a new empty database.
std::string integrityOf(const std::string& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        const auto collect = [](void* out, int, char** row, char**) {
            *static_cast<std::string*>(out) += row[0] ? row[0] : "NULL";
            return 0;
        };
        if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &result, nullptr) != SQLITE_OK) {
            result = sqlite3_errmsg(db);
        }
    } else {
        result = sqlite3_errmsg(db);
    }
    // The error text belongs to the connection, so it is copied into result before this. A handle
    // from a failed open has to be closed as well.
    sqlite3_close(db);
    return result;
}

// What the store holds that frame did not leave there, one "key: read x, wanted y" each.
std::string differencesFrom(GameData* data, int frame) {
    std::string differences;
    const auto compare = [&](const std::string& key, const auto& read, const auto& wanted) {
        if (read != wanted) {
            differences += key + ": read " + std::to_string(read) + ", wanted " +
                           std::to_string(wanted) + "; ";
        }
    };
    compare("gold", data->gold, frames::goldAfter(frame));
    compare("toplevel", data->topLevel, frame + 1);
    // The default equals boostersAfter(0), so a store killed before its first frame passes as a
    // fresh install.
    const std::string boosters = data->userDefault->getStringForKey("BoosterCount", "3,3,3,3,3");
    if (boosters != frames::boostersAfter(frame)) {
        differences += "BoosterCount: read " + boosters + "; ";
    }
    for (int level = 1; level <= frames::kLevels; ++level) {
        // After frame 150, level 50 was last played in frame 150 and level 51 in frame 51, so
        // level 51 must still hold the score 5107.
        const int last = frames::lastFrameOn(level, frame);
        compare("score" + std::to_string(level), data->getLevelMaxScore(level),
                last ? frames::scoreOf(last) : 0);
        compare("star" + std::to_string(level), data->getLevelStar(level),
                last ? frames::starsOf(last) : 0);
    }
    return differences;
}

class StoreCrashTest : public TempStoreTest {
  protected:
    // Starts the child on the store, kills it after a delay and says how it ended.
    static int killChildAfter(const std::string& store, int delayUs) {
        const char* child = QZ_STORE_CRASH_CHILD;
        char* const argv[] = {const_cast<char*>(child), const_cast<char*>(store.c_str()), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, child, nullptr, nullptr, argv, environ) != 0) {
            return -1;
        }
        const timespec delay{0, delayUs * 1000L};
        nanosleep(&delay, nullptr);
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before the store is examined. If it had already
        // ended by itself, the status tells that instead of the kill.
        waitpid(pid, &status, 0);
        return status;
    }
};

TEST_F(StoreCrashTest, EveryKillLeavesOneWholeFrameAndNeverAnEarlierOne) {
    const std::string store = dir + "/quenzel.db";
    std::mt19937 random(kSeed);
    std::uniform_int_distribution<int> delayUs(0, kLongestDelayUs);
    int lastFrame = 0;
    int killsWhileWriting = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        const int status = killChildAfter(store, delayUs(random));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << kill << ": the child " << QZ_STORE_CRASH_CHILD
            << " was not killed but ended with status " << status << "; see its message above";
        // An early kill can come before the child has created the file; the checks below then
        // expect frame 0.
        if (std::filesystem::exists(store)) {
            ASSERT_EQ(integrityOf(store), "ok") << "after kill " << kill;
        }
        restart();
        GameData* data = GameData::getInstance();
        const int frame = data->userDefault->getIntegerForKey(frames::kCounterKey, 0);
        ASSERT_EQ(differencesFrom(data, frame), "")
            << "after kill " << kill << " in frame " << frame;
        ASSERT_GE(frame, lastFrame) << "after kill " << kill;
        // Counts the kills before which the child got at least one new frame into the store.
        killsWhileWriting += frame > lastFrame;
        lastFrame = frame;
    }
    std::printf("[  KILLS   ] %d kills survived; %d of them while frames were written, %d frames\n",
                kKills, killsWhileWriting, lastFrame);
    RecordProperty("kills_survived", kKills);
    RecordProperty("frames_written", lastFrame);
    // A child that never got to write would test nothing.
    EXPECT_GE(killsWhileWriting, kKills / 10);
}

}  // namespace

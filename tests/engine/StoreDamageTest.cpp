// Stored values the game cannot read, a store SQLite finds damaged, and several games on one
// data folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/StoreLock.h"
#include "engine/platform/UserDefault.h"
#include "support/TextParts.h"

namespace fs = std::filesystem;
using qz::UserDefault;

namespace {

// The first column of the first row of sql's answer, as text; "" when there is none.
std::string ask(const std::string& file, const std::string& sql) {
    // Opened without the create flag, so asking about a missing file gives "" and does not make
    // one. The tests also use this to write, since a single step runs a whole REPLACE or CREATE.
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        // If the SQL does not compile, query stays null; stepping it then returns an error and
        // finalizing it does nothing, so the answer is "".
        sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr);
        if (sqlite3_step(query) == SQLITE_ROW && sqlite3_column_text(query, 0) != nullptr) {
            // Copied before the finalize below, which frees the text SQLite returned.
            answer = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
        }
        sqlite3_finalize(query);
    }
    // SQLite wants the handle closed even when opening it failed.
    sqlite3_close(db);
    return answer;
}

// Store files, not their -wal and -shm, whose names begin with prefix.
std::vector<fs::path> filesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string end = name.size() > 4 ? name.substr(name.size() - 4) : "";
        // Searching backwards from position 0 can match only at the start of the name.
        if (name.rfind(prefix, 0) == 0 && end != "-wal" && end != "-shm") {
            found.push_back(entry.path());
        }
    }
    return found;
}

// Gives each test a temporary folder of its own. UserDefault is one shared instance, so the tests
// destroy it to close a store and fetch it again to read the file afresh.
class StoreDamageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
        char pattern[] = "/tmp/qz-storedamage-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        // The store is closed before its folder is deleted.
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
        fs::remove_all(_dir);
    }
    // A store in a folder of its own holding gold 12 and toplevel 3, closed.
    std::string makeStore(const std::string& name) {
        const fs::path folder = fs::path(_dir) / name;
        fs::create_directory(folder);
        const std::string file = (folder / "quenzel.db").string();
        UserDefault::setStorePath(file);
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("gold", 12);
        store->setIntegerForKey("toplevel", 3);
        // There is no flush here, so callers rely on both values being in the file once the
        // instance is destroyed.
        UserDefault::destroyInstance();
        return file;
    }

    std::string _dir;
};

// Each case plants one bad row while the store is closed, then reads, replaces and reopens it.
// 4294967296 is 2^32, whose low 32 bits are zero, so a truncated read would also give 0; the text
// of the report tells the two apart.
TEST_F(StoreDamageTest, UnreadableValueIsReportedOnceAndTheFileCopiedBeforeItIsReplaced) {
    struct Case {
        const char* what;
        const char* row;    // the stored type and value of gold
        const char* found;  // what the report says was found
        const char* kept;   // the value in the copy, as text
    };
    const Case cases[] = {
        {"text", "'int', 'lots'", "the text \"lots\"", "lots"},
        {"beyond 64 bits", "'int', 9223372036854775807", "the number 9223372036854775807",
         "9223372036854775807"},
        {"beyond 32 bits", "'int', 4294967296", "the number 4294967296", "4294967296"},
        {"a fraction", "'int', 100.5", "the number 100.5", "100.5"},
        {"an unknown type", "'float', 12", "the number 12 stored as \"float\"", "12"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a numbered folder, so the copies counted below come from this case
        // alone.
        const std::string file = makeStore(std::to_string(index++));
        ask(file, std::string("REPLACE INTO kv VALUES ('gold', ") + c.row + ")");

        testing::internal::CaptureStderr();
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey("gold", 0), 0);
        // The second read must give the default again without a second report.
        EXPECT_EQ(store->getIntegerForKey("gold", 0), 0);
        // The fallback of 1 differs from the stored 3, which shows that one bad value does not
        // spoil its neighbours.
        EXPECT_EQ(store->getIntegerForKey("toplevel", 1), 3);
        store->setIntegerForKey("gold", 7);
        store->flush();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(countOf(report, "cannot be read"), 1) << report;
        EXPECT_EQ(countOf(report, c.found), 1) << report;
        EXPECT_EQ(countOf(report, "uses 0 instead"), 1) << report;

        const auto copies =
            filesStartingWith(fs::path(file).parent_path(), "quenzel.db.unreadable-values-");
        ASSERT_EQ(copies.size(), 1u) << report;
        EXPECT_EQ(countOf(report, copies[0].string()), 1) << report;
        // The copy must still hold the old value, so it has to be taken before the 7 is written.
        EXPECT_EQ(ask(copies[0].string(), "SELECT value FROM kv WHERE key = 'gold'"), c.kept);

        // With the bad value replaced, a reopened store must read and save without printing
        // anything.
        testing::internal::CaptureStderr();
        UserDefault::destroyInstance();
        store = UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey("gold"), 7);
        store->setIntegerForKey("gold", 8);
        store->flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        UserDefault::destroyInstance();
    }
}

// Overwrites the page of the store's key index in the file itself.
void damageIndex(const std::string& file) {
    // Pages are numbered from 1, so page n starts at (n - 1) * size: page 3 of 4096 bytes starts
    // at byte 8192.
    const int page = std::stoi(ask(file, "PRAGMA page_size"));
    const int indexPage =
        std::stoi(ask(file, "SELECT rootpage FROM sqlite_master WHERE type = 'index'"));
    // Opening for both input and output keeps the existing bytes; output alone would empty the
    // file.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(static_cast<std::streamoff>(indexPage - 1) * page);
    // The first byte of a b-tree page names its kind and 0x5a is none of them, so SQLite reports
    // corruption when it reads this page. The rows live on other pages and can still be read.
    bytes << std::string(page, '\x5a');
}

TEST_F(StoreDamageTest, DamagedIndexIsMovedAsideAndWhatCouldBeReadIsKept) {
    const std::string file = makeStore("index");
    damageIndex(file);

    testing::internal::CaptureStderr();
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("gold"), 12);
    EXPECT_EQ(store->getIntegerForKey("toplevel"), 3);
    store->setIntegerForKey("gold", 13);
    store->flush();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesOf(report).size(), 1u) << report;
    EXPECT_EQ(countOf(report, "damaged"), 1) << report;
    EXPECT_EQ(countOf(report, "moved it to"), 1) << report;
    EXPECT_EQ(countOf(report, "cannot be saved"), 0) << report;
    EXPECT_FALSE(store->hasFailedToSave());
    EXPECT_EQ(filesStartingWith(fs::path(file).parent_path(), "quenzel.db.broken-").size(), 1u);

    UserDefault::destroyInstance();
    // The instance is gone by now, so this checks the new file left at the old path.
    EXPECT_EQ(ask(file, "PRAGMA quick_check"), "ok");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("gold"), 13);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("toplevel"), 3);
}

TEST_F(StoreDamageTest, SaveThatFindsTheFileDamagedMovesItAsideAndKeepsEverything) {
    const std::string file = makeStore("save");
    // The store opens while the file is still sound, so the damage first shows in the save and not
    // on opening.
    UserDefault* store = UserDefault::getInstance();
    damageIndex(file);
    // Another connection's write makes the store read its pages again at the next save.
    ask(file, "CREATE TABLE other (x)");

    testing::internal::CaptureStderr();
    store->setIntegerForKey("gold", 13);
    store->flush();
    const std::string report = testing::internal::GetCapturedStderr();
    // "malformed" comes from SQLite's own message for a corrupt file. The next check makes sure
    // that the failure is not put down to a full disk.
    EXPECT_EQ(countOf(report, "malformed); moved it to"), 1) << report;
    EXPECT_EQ(countOf(report, "disk space"), 0) << report;
    EXPECT_FALSE(store->hasFailedToSave());
    EXPECT_EQ(filesStartingWith(fs::path(file).parent_path(), "quenzel.db.broken-").size(), 1u);

    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("gold"), 13);
    // Nothing set toplevel after the damage, so finding it shows that the new file received the
    // whole store and not just the changed key.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("toplevel"), 3);
}

TEST_F(StoreDamageTest, StoreHeldByAnotherProgramShowsItsLatestSaves) {
    const std::string file = makeStore("held");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // The other program's save stays in its -wal, and it goes on holding the file.
    for (const char* sql : {"PRAGMA wal_autocheckpoint=0",
                            "UPDATE kv SET value = 999 WHERE key = 'gold'", "BEGIN IMMEDIATE"}) {
        ASSERT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }

    testing::internal::CaptureStderr();
    UserDefault* store = UserDefault::getInstance();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(report, "the progress read from it"), 1) << report;
    // A read of the main file without its -wal would give the older 12.
    EXPECT_EQ(store->getIntegerForKey("gold"), 999);
    EXPECT_EQ(store->getIntegerForKey("toplevel"), 3);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}

TEST_F(StoreDamageTest, OnlyOneGameAtATimeHoldsAStoreUntilItDies) {
    const std::string file = (fs::path(_dir) / "quenzel.db").string();
    // The child sends one byte once it has tried for the lock, so the parent never tries before
    // it.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        const auto lock = qz::StoreLock::acquire(file);
        const char said = lock ? 'y' : 'n';
        (void)!write(ready[1], &said, 1);
        // Keeps the lock alive, as it is a local of this block, until the parent kills the
        // process.
        pause();
        _exit(0);
    }
    // With the parent's write end closed, a child that dies early makes the read below return 0
    // instead of blocking.
    close(ready[1]);
    char said = 0;
    ASSERT_EQ(read(ready[0], &said, 1), 1);
    close(ready[0]);
    EXPECT_EQ(said, 'y');

    testing::internal::CaptureStderr();
    EXPECT_EQ(qz::StoreLock::acquire(file), nullptr);
    const std::string refusal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(refusal, "another game is running"), 1) << refusal;
    EXPECT_EQ(countOf(refusal, "--data-dir"), 1) << refusal;

    // SIGKILL runs no destructors, so the lock has to vanish with the process itself.
    kill(holder, SIGKILL);
    int status = 0;
    // The signal may not have taken effect when kill returns; waiting makes sure the holder is
    // gone before the next attempt.
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_NE(qz::StoreLock::acquire(file), nullptr);
}

TEST_F(StoreDamageTest, GamesStartingTogetherOnAnEmptyFolderAllSave) {
    // Which game opens first varies from run to run, so the start is repeated to meet more of the
    // possible orders.
    constexpr int kRounds = 8;
    constexpr int kGames = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(round);
        const std::string file = (fs::path(_dir) / std::to_string(round) / "quenzel.db").string();
        // Only the path is set before the fork. The parent opens no store here, because an SQLite
        // connection must not be carried into a child process.
        UserDefault::setStorePath(file);
        const std::string turns = _dir + "/turns-" + std::to_string(round);
        int start[2];
        ASSERT_EQ(pipe(start), 0);
        // Started before the fork, so the children's messages land in the same capture.
        testing::internal::CaptureStderr();
        std::vector<pid_t> games;
        for (int game = 0; game < kGames; ++game) {
            const pid_t child = fork();
            if (child == 0) {
                // Each child drops its copy of the write end; otherwise the pipe would stay open
                // and the waiting reads would not finish.
                close(start[1]);
                char go = 0;
                (void)!read(start[0], &go, 1);
                UserDefault* store = UserDefault::getInstance();
                // The games open together; their saves take turns, as a frame's commit waits
                // only briefly for another writer.
                const int turn = ::open(turns.c_str(), O_RDWR | O_CREAT, 0644);
                // Each child opened the file itself and so has a lock of its own; a descriptor
                // inherited from the parent would share one. It is held until the process exits.
                flock(turn, LOCK_EX);
                store->setIntegerForKey(("game" + std::to_string(game)).c_str(), game + 1);
                store->flush();
                // Leaves at once, without running the parent's test code or static destructors;
                // the exit status carries the result back.
                _exit(store->hasFailedToSave() ? 1 : 0);
            }
            games.push_back(child);
        }
        close(start[0]);
        // Closing the last write end gives every waiting child end-of-file together, which is the
        // starting signal.
        close(start[1]);
        for (const pid_t child : games) {
            int status = -1;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        }
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(report, "");
        for (int game = 0; game < kGames; ++game) {
            EXPECT_EQ(
                ask(file, "SELECT value FROM kv WHERE key = 'game" + std::to_string(game) + "'"),
                std::to_string(game + 1));
        }
    }
}

}  // namespace

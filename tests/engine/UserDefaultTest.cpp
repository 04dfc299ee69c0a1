/*
 * Checks a key-value store kept in an SQLite file, both through its process-wide instance and
 * through a second connection that sees the file as an outsider would. The fixture gives each test
 * its own folder and store path, and reopen drops the instance so that the values must come from
 * disk. Writes stay pending until a frame end, an idle loop, a flush or the closing of the
 * instance saves them, so several tests compare what the instance answers with what the file
 * holds. Other tests cover a killed process, unusable files, a locked database and the choice of
 * the default path.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"
#include "support/TextParts.h"

namespace fs = std::filesystem;
using qz::UserDefault;

namespace {

std::string makeTempDir() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/qz-userdefault-XXXXXX";
    return mkdtemp(pattern) ? pattern : "";
}

// Gives the whole content, so that equal results mean equal bytes. A directory cannot be read as a
// stream and gets a fixed mark instead, which lets one comparison serve both kinds of broken
// store.
std::string fingerprint(const fs::path& path) {
    if (fs::is_directory(path)) {
        return "<directory>";
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Returns void because ASSERT_EQ needs that. A failed assertion leaves only this function, and the
// calling test goes on.
void runSql(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// What another process reading the file sees: only committed integers.
std::optional<int64_t> committedInt(const std::string& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int64_t> value;
    // Opened read-only so that looking cannot create the file. A missing file, table or row leaves
    // the value unset.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &query, nullptr);
        // SQLITE_STATIC makes SQLite use the caller's text without a copy, so the key must stay
        // valid until the statement is finalized.
        sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(query) == SQLITE_ROW) {
            // SQLite converts other column types to a number here, so the answer means something
            // only for keys stored as integers.
            value = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
    }
    // SQLite can hand back a handle even when opening fails, so the close stands outside the
    // branch.
    sqlite3_close(db);
    return value;
}

// Sets an environment variable for the length of a scope and then puts the former state back. A
// null value means that the variable is unset meanwhile.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = getenv(name)) {
            // Copied at once, because the text getenv points to may change when the variable is
            // set below.
            _old = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* _name;
    // Unset when the variable did not exist before, which the destructor must tell apart from one
    // that existed but was empty.
    std::optional<std::string> _old;
};

class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _dir = makeTempDir();
        ASSERT_FALSE(_dir.empty());
        _store = _dir + "/quenzel.db";
        // Set before the first getInstance of the test, so that the store opens in the temporary
        // folder.
        UserDefault::setStorePath(_store);
    }
    void TearDown() override {
        // The instance goes first, so the database is closed before its folder is deleted.
        UserDefault::destroyInstance();
        UserDefault::setStorePath("");
        fs::remove_all(_dir);
    }
    // Pointers taken before this call are dead afterwards. What was still pending must be saved on
    // the way: the round-trip test reopens without a flush and expects its values back.
    static UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    std::string _dir;
    std::string _store;
};

TEST_F(UserDefaultTest, TypedValuesRoundTripAndSurviveReopen) {
    const int64_t seconds = 1700000000;
    uint8_t timeBytes[8];
    std::memcpy(timeBytes, &seconds, sizeof seconds);
    // The length is given because the text holds a zero byte: ten characters of digits and commas,
    // the zero and the x make 12. A store that stopped at the zero would return 10.
    const std::string text("3,3,3,3,3,\0x", 12);

    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("gold", -250);
    store->setBoolForKey("rateok", true);
    store->setStringForKey("BoosterCount", text);
    store->setDataForKey("time_rate", timeBytes, sizeof timeBytes);
    // A null pointer with size 0 is a valid empty value. hasKey is what tells it from a key that
    // was never written, since both read as an empty vector.
    store->setDataForKey("empty", nullptr, 0);

    const auto expectAll = [&](UserDefault* current) {
        EXPECT_EQ(current->getIntegerForKey("gold"), -250);
        EXPECT_TRUE(current->getBoolForKey("rateok"));
        EXPECT_EQ(current->getStringForKey("BoosterCount"), text);
        EXPECT_EQ(current->getDataForKey("time_rate"),
                  std::vector<uint8_t>(std::begin(timeBytes), std::end(timeBytes)));
        EXPECT_TRUE(current->hasKey("empty"));
        EXPECT_TRUE(current->getDataForKey("empty").empty());
    };
    expectAll(store);
    // The same checks again, this time on an instance that has to read the file.
    expectAll(reopen());
}

TEST_F(UserDefaultTest, AbsentKeysGiveTheDefaults) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->hasKey("toplevel"));
    // The defaults for the integer and the boolean are not 0 and false, so a store that ignored
    // them would be caught.
    EXPECT_EQ(store->getIntegerForKey("toplevel", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("music", true));
    EXPECT_EQ(store->getStringForKey("BoosterCount", "3,3,3,3,3"), "3,3,3,3,3");
    EXPECT_TRUE(store->getDataForKey("time_rate").empty());
}

// Each of the four stored types is read through the three other getters, 12 pairs, before and
// after a reopen. The stored values are all forms of 1, which a lenient conversion would turn into
// a plausible answer, for example the string "1" into the integer 1.
TEST_F(UserDefaultTest, ReadingAnotherTypeGivesTheDefault) {
    struct Reader {
        const char* type;
        std::function<bool(UserDefault*, const char*)> givesDefault;
    };
    const Reader readers[] = {
        {"int", [](UserDefault* s, const char* k) { return s->getIntegerForKey(k, -77) == -77; }},
        {"bool",
         [](UserDefault* s, const char* k) {
             // Asked with both defaults, since a single answer could just as well be the stored
             // value converted.
             return s->getBoolForKey(k, true) && !s->getBoolForKey(k, false);
         }},
        {"string", [](UserDefault* s, const char* k) { return s->getStringForKey(k, "d") == "d"; }},
        {"data", [](UserDefault* s, const char* k) { return s->getDataForKey(k).empty(); }},
    };
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("int", 1);
    store->setBoolForKey("bool", true);
    store->setStringForKey("string", "1");
    const uint8_t one = 1;
    store->setDataForKey("data", &one, 1);

    const auto expectDefaults = [&](UserDefault* current) {
        for (const char* stored : {"int", "bool", "string", "data"}) {
            for (const Reader& reader : readers) {
                if (std::strcmp(reader.type, stored) != 0) {
                    EXPECT_TRUE(reader.givesDefault(current, stored))
                        << "a " << stored << " read as " << reader.type;
                }
            }
        }
    };
    expectDefaults(store);
    expectDefaults(reopen());
}

TEST_F(UserDefaultTest, DeletedKeyStaysDeletedAfterReopen) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("gold", 5);
    // Puts the key into the file first. Without this the deletion would only have to drop a
    // pending write.
    store->flush();
    store->deleteValueForKey("gold");
    EXPECT_FALSE(store->hasKey("gold"));
    EXPECT_FALSE(reopen()->hasKey("gold"));
}

TEST_F(UserDefaultTest, FrameWritesLandTogetherAtFrameEnd) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("gold", 100);
    store->setIntegerForKey("star5", 3);
    // The instance sees its own pending write at once, while the two reads below show that the
    // file does not have it yet.
    EXPECT_EQ(store->getIntegerForKey("gold"), 100);
    EXPECT_EQ(committedInt(_store, "gold"), std::nullopt);
    EXPECT_EQ(committedInt(_store, "star5"), std::nullopt);

    // The end of this frame saves both keys, with no flush called.
    qz::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(committedInt(_store, "gold"), 100);
    EXPECT_EQ(committedInt(_store, "star5"), 3);

    store->setIntegerForKey("gold", 130);
    // Until the flush, an outside reader still gets the value from the last save, 100.
    EXPECT_EQ(committedInt(_store, "gold"), 100);
    store->flush();
    EXPECT_EQ(committedInt(_store, "gold"), 130);

    // A browser writes its files out only when the count says a save reached the store.
    const unsigned saves = UserDefault::getSaveCount();
    qz::Director::getInstance()->mainLoop(1.0f / 60.0f);
    EXPECT_EQ(UserDefault::getSaveCount(), saves) << "a frame that wrote nothing";
    store->setIntegerForKey("gold", 140);
    qz::Director::getInstance()->mainLoop(1.0f / 60.0f);
    // A frame that wrote something raises the count by exactly one.
    EXPECT_EQ(UserDefault::getSaveCount(), saves + 1);
}

TEST_F(UserDefaultTest, WritesInTheBackgroundLandAtTheNextIdleLoop) {
    qz::Director* director = qz::Director::getInstance();
    // With the animation stopped, the loop below must still save what is pending.
    director->stopAnimation();
    UserDefault::getInstance()->setIntegerForKey("gold", 150);
    director->mainLoop(1.0f / 60.0f);
    // Started again before the check, because the director is shared with the tests that follow.
    director->startAnimation();
    EXPECT_EQ(committedInt(_store, "gold"), 150);
}

TEST_F(UserDefaultTest, FrameEndWithoutOpenStoreCreatesNoFile) {
    // No getInstance came before this, so there is nothing to save, and the call must not open a
    // store just to find that out.
    UserDefault::commitPendingFrame();
    EXPECT_FALSE(fs::exists(_store));
}

TEST_F(UserDefaultTest, FlushedValueSurvivesKill) {
    // Forked before this test opens the store, as an SQLite connection must not be carried over
    // into a child process. The parent opens it only after the child is gone.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("gold", 120);
        store->flush();
        // These two writes are left pending. The parent must find 120, not 5, and no "toplevel".
        store->setIntegerForKey("gold", 5);
        store->setIntegerForKey("toplevel", 9);
        // SIGKILL cannot be caught, so no destructor or exit handler gets the chance to save, and
        // the child never reaches the checks below.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that ended in any other way might have saved on its way out, and the checks below
    // would then prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("gold"), 120);
    EXPECT_FALSE(store->hasKey("toplevel"));
}

TEST_F(UserDefaultTest, UnusableStoreIsMovedAsideAndFreshStoreWorks) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
    };
    // Four ways for the path to be unusable: bytes that are no database, a kv table with other
    // columns, a valid database without that table, and a directory. The second one does hold a
    // row for 'gold', which must not show through.
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& file) {
             std::ofstream(file, std::ios::binary) << std::string(4096, '\x5a') << "not sqlite";
         }},
        {"wrong columns",
         [](const std::string& file) {
             runSql(file,
                    "CREATE TABLE kv (key TEXT, amount INTEGER); INSERT INTO kv VALUES "
                    "('gold', 5)");
         }},
        {"another program's database",
         [](const std::string& file) { runSql(file, "CREATE TABLE scores (x INTEGER)"); }},
        {"a directory", [](const std::string& file) { fs::create_directory(file); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a numbered folder, "0" to "3", so that exactly one file set aside can be
        // expected in it.
        const fs::path folder = fs::path(_dir) / std::to_string(index++);
        fs::create_directory(folder);
        const std::string file = (folder / "quenzel.db").string();
        c.make(file);
        // Taken before the store is opened, to compare with what was moved aside.
        const std::string original = fingerprint(file);
        UserDefault::setStorePath(file);

        testing::internal::CaptureStderr();
        UserDefault* store = reopen();
        EXPECT_FALSE(store->hasKey("gold"));
        store->setIntegerForKey("gold", 42);
        store->flush();
        const std::string report = testing::internal::GetCapturedStderr();
        // The new name is the store's path with ".broken-" and more after it, so it contains the
        // path and counts as the second hit.
        EXPECT_EQ(countOf(report, file), 2) << report;  // the store and where it went
        EXPECT_EQ(countOf(report, "moved"), 1) << report;

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(folder)) {
            // rfind with position 0 can match only at the start, which makes this a prefix test.
            if (entry.path().filename().string().rfind("quenzel.db.broken-", 0) == 0) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(fingerprint(aside[0]), original);
        // Reads from disk again, to show that the fresh store was really written at the old path.
        EXPECT_EQ(reopen()->getIntegerForKey("gold"), 42);
    }
}

TEST_F(UserDefaultTest, FailedSaveIsReportedOnceAndRetried) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("gold", 1);
    store->flush();
    const unsigned savesBefore = UserDefault::getSaveCount();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(_store.c_str(), &other), SQLITE_OK);
    // Takes the write lock on a second connection. The store's saves now fail, while committedInt
    // can still read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    testing::internal::CaptureStderr();
    store->setIntegerForKey("gold", 2);
    UserDefault::commitPendingFrame();
    // A second write and a second failing save, so that the single report expected below means
    // something.
    store->setIntegerForKey("star1", 3);
    UserDefault::commitPendingFrame();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_EQ(countOf(report, _store), 1) << report;
    // The failed save loses nothing: the instance still answers 2 while the file holds 1.
    EXPECT_EQ(store->getIntegerForKey("gold"), 2);
    EXPECT_EQ(committedInt(_store, "gold"), 1);
    EXPECT_EQ(UserDefault::getSaveCount(), savesBefore) << "saves that failed";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // One more write, then one save that must carry all three: gold 2 and star1 3 from the failed
    // saves, and star2 1. That is why the count rises by one and not by three.
    store->setIntegerForKey("star2", 1);
    UserDefault::commitPendingFrame();
    EXPECT_EQ(committedInt(_store, "gold"), 2);
    EXPECT_EQ(committedInt(_store, "star1"), 3);
    EXPECT_EQ(committedInt(_store, "star2"), 1);
    EXPECT_EQ(UserDefault::getSaveCount(), savesBefore + 1) << "the retried save";
}

TEST_F(UserDefaultTest, DefaultStorePathFollowsTheEnvironment) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // QUENZEL_DATA_DIR comes first and is used as it stands. XDG_DATA_HOME comes next and gets a
    // "quenzel" folder, and HOME is the last resort. The last row shows that a relative
    // XDG_DATA_HOME is passed over in favour of HOME.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d/quenzel.db"},
        {nullptr, "/x", "/h", "/x/quenzel/quenzel.db"},
        {"", "", "/h", "/h/.local/share/quenzel/quenzel.db"},
        {nullptr, "relative", "/h", "/h/.local/share/quenzel/quenzel.db"},
    };
    UserDefault::setStorePath("");
    for (const Case& c : cases) {
        // Declared inside the loop, so the environment is restored after each case. Only the path
        // is asked for and no store is opened, so the folders need not exist.
        ScopedEnv dataDir("QUENZEL_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(UserDefault::getStorePath(), c.expected);
    }
}

TEST_F(UserDefaultTest, MissingDataFoldersAreCreated) {
    // Two levels are missing, "new" and "data", so creating just the last folder would not be
    // enough.
    const std::string dataDir = _dir + "/new/data";
    ScopedEnv env("QUENZEL_DATA_DIR", dataDir.c_str());
    UserDefault::setStorePath("");
    UserDefault::getInstance()->setIntegerForKey("gold", 7);
    EXPECT_EQ(reopen()->getIntegerForKey("gold"), 7);
    EXPECT_TRUE(fs::is_regular_file(dataDir + "/quenzel.db"));
}

}  // namespace

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qz {

// The alternative held is the type tag stored beside the value.
using StoreValue = std::variant<int, bool, std::string, std::vector<uint8_t>>;
using StoreValues = std::map<std::string, StoreValue>;
// An empty optional deletes the key.
using StoreChanges = std::map<std::string, std::optional<StoreValue>>;
// Keys whose stored value this program cannot read (a wrong type, a number beyond 32 bits), each
// with what was found.
using StoreUnreadable = std::map<std::string, std::string>;

// The player's key-value data in one SQLite file. A file whose content is unusable is moved
// aside, never deleted; one that is only locked, read-only or on a full disk is left alone.
class SqliteStore {
  public:
    // Opens or creates the store at path (creating its folders) and reads all of it into values;
    // rows it cannot read go to unreadable. Returns null, after saying once on stderr that
    // progress cannot be saved, when no file can be written at path; values then hold what could
    // still be read from it.
    static std::unique_ptr<SqliteStore> open(const std::string& path, StoreValues& values,
                                             StoreUnreadable& unreadable);
    // After a commit found the file damaged: closes it, moves it aside and saves values in a
    // fresh one in its place.
    static std::unique_ptr<SqliteStore> replaceDamaged(std::unique_ptr<SqliteStore> damaged,
                                                       const StoreValues& values);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Applies all changes in one durable transaction; false when nothing was written. Only the
    // first failure is reported.
    bool commit(const StoreChanges& changes);
    // The last commit failed because the file's content is malformed.
    bool isDamaged() const { return !_damage.empty(); }
    // A consistent copy of the file next to it; its name, or "" when it could not be made.
    std::string keepCopy();
    const std::string& path() const { return _path; }

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    struct Attempt {
        std::unique_ptr<SqliteStore> store;
        // Why store is null.
        std::string problem;
        // The file itself is unusable, rather than locked, read-only or on a full disk.
        bool broken = false;
        // Another connection held the file.
        bool busy = false;
    };
    static Attempt tryOpen(const std::string& path, StoreValues& values,
                           StoreUnreadable& unreadable);
    // Moves the unusable file at path aside and opens a fresh store there holding kept.
    static std::unique_ptr<SqliteStore> startAfresh(const std::string& path,
                                                    const std::string& problem,
                                                    const StoreValues& kept);
    // What an unwritable file still holds, read without writing anything beside it.
    static bool readWithoutWriting(const std::string& path, StoreValues& values,
                                   StoreUnreadable& unreadable);
    SqliteStore(std::string path, sqlite3* db);
    // "" when the store is ready, otherwise what is wrong; broken as in Attempt.
    std::string prepare(StoreValues& values, StoreUnreadable& unreadable, bool& broken);
    // Creates the table in an empty file; "" when the table is there.
    std::string createTable(bool& broken);
    // What SQLite's last failure was, and whether it makes the file broken.
    std::string sqliteProblem(bool& broken) const;
    Statement compile(const char* sql);
    bool execute(const char* sql);
    bool run(const Statement& statement);
    bool write(const std::string& key, const std::optional<StoreValue>& value);

    std::string _path;
    // Declared before the statements so that it is closed after they are finalized.
    std::unique_ptr<sqlite3, Closer> _db;
    Statement _begin, _commit, _rollback, _upsert, _delete;
    bool _failureReported = false;
    // Why the last commit found the file malformed; "" when it did not.
    std::string _damage;
};

}  // namespace qz

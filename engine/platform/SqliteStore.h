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

// The player's key-value data in one SQLite file. An unusable file is moved aside, never deleted.
class SqliteStore {
  public:
    // Opens or creates the store at path (creating its folders) and reads all of it into values.
    // Returns null, after saying so on stderr, when no file can be kept at path.
    static std::unique_ptr<SqliteStore> open(const std::string& path, StoreValues& values);
    ~SqliteStore();
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Applies all changes in one durable transaction; false when nothing was written.
    bool commit(const StoreChanges& changes);

  private:
    struct Closer {
        void operator()(sqlite3* db) const;
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Closer>;

    // Null with problem set when the file at path is not a usable store; busy tells whether
    // another program holds it locked, which does not make it broken.
    static std::unique_ptr<SqliteStore> tryOpen(const std::string& path, StoreValues& values,
                                                std::string& problem, bool& busy);
    SqliteStore(std::string path, sqlite3* db);
    std::string prepare(StoreValues& values);
    Statement compile(const char* sql);
    bool execute(const char* sql);
    bool run(const Statement& statement);
    bool write(const std::string& key, const std::optional<StoreValue>& value);

    std::string _path;
    // Declared before the statements so that it is closed after they are finalized.
    std::unique_ptr<sqlite3, Closer> _db;
    Statement _begin, _commit, _rollback, _upsert, _delete;
    bool _failureReported = false;
};

}  // namespace qz

#include "platform/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/Clock.h"

namespace fs = std::filesystem;

namespace qz {

namespace {

// A frame-end commit must not stall the game for long when another program holds the file.
constexpr int kBusyTimeoutMs = 100;

// Indexed like the alternatives of StoreValue.
constexpr const char* kTypeTags[] = {"int", "bool", "string", "data"};

void report(const std::string& message) {
    std::fprintf(stderr, "quenzel: %s\n", message.c_str());
}

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

std::string brokenPathFor(const std::string& path) {
    const std::time_t now = static_cast<std::time_t>(Clock::now());
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    const std::string base = path + ".broken-" + stamp;
    std::string candidate = base;
    for (int n = 2; pathExists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// The journal files go along, since SQLite would otherwise replay them into the fresh store.
bool moveAside(const std::string& path, const std::string& aside, std::error_code& ec) {
    fs::rename(path, aside, ec);
    if (ec) {
        return false;
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        if (pathExists(path + suffix)) {
            std::error_code ignored;
            fs::rename(path + suffix, aside + suffix, ignored);
        }
    }
    return true;
}

std::optional<StoreValue> decode(sqlite3_stmt* row) {
    const auto* tag = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const std::string type = tag ? tag : "";
    const int storage = sqlite3_column_type(row, 2);
    if (type == "int" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value >= INT_MIN && value <= INT_MAX) {
            return StoreValue(std::in_place_type<int>, static_cast<int>(value));
        }
    } else if (type == "bool" && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 2);
        if (value == 0 || value == 1) {
            return StoreValue(std::in_place_type<bool>, value == 1);
        }
    } else if (type == "string" && storage == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        return StoreValue(std::in_place_type<std::string>, text ? text : "", text ? size : 0);
    } else if (type == "data" && storage == SQLITE_BLOB) {
        const auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(row, 2));
        const int size = sqlite3_column_bytes(row, 2);
        return StoreValue(std::in_place_type<std::vector<uint8_t>>, bytes,
                          bytes ? bytes + size : bytes);
    }
    return std::nullopt;
}

void bindValue(sqlite3_stmt* statement, int index, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *number);
    } else if (const bool* flag = std::get_if<bool>(&value)) {
        sqlite3_bind_int(statement, index, *flag ? 1 : 0);
    } else if (const std::string* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                          SQLITE_STATIC);
    } else {
        const auto& bytes = std::get<std::vector<uint8_t>>(value);
        // A null pointer would bind NULL rather than an empty value.
        const void* data = bytes.empty() ? static_cast<const void*>("") : bytes.data();
        sqlite3_bind_blob(statement, index, data, static_cast<int>(bytes.size()), SQLITE_STATIC);
    }
}

}  // namespace

void SqliteStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteStore::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, StoreValues& values) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
    }
    if (ec) {
        report("cannot create the folder " + folder.string() + " for the player data store " +
               path + " (" + ec.message() +
               "); progress is kept in memory only for this run. Check the folder's permissions.");
        return nullptr;
    }
    std::string problem;
    bool busy = false;
    if (auto store = tryOpen(path, values, problem, busy)) {
        return store;
    }
    if (busy || !pathExists(path)) {
        report("cannot open the player data store " + path + " (" + problem +
               "); progress is kept in memory only for this run. Check that no other program "
               "uses the file and that its folder is writable.");
        return nullptr;
    }
    const std::string aside = brokenPathFor(path);
    if (!moveAside(path, aside, ec)) {
        report("the player data store " + path + " is unusable (" + problem +
               ") and could not be moved aside (" + ec.message() +
               "); it was left untouched and progress is kept in memory only for this run.");
        return nullptr;
    }
    report("the player data store " + path + " is unusable (" + problem + "); moved it to " +
           aside + " and started with fresh player data. The old file is kept there.");
    auto fresh = tryOpen(path, values, problem, busy);
    if (!fresh) {
        report("cannot create a fresh player data store " + path + " (" + problem +
               "); progress is kept in memory only for this run.");
    }
    return fresh;
}

std::unique_ptr<SqliteStore> SqliteStore::tryOpen(const std::string& path, StoreValues& values,
                                                  std::string& problem, bool& busy) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db));
    problem = rc == SQLITE_OK ? store->prepare(values) : sqlite3_errmsg(db);
    if (problem.empty()) {
        return store;
    }
    busy = (sqlite3_errcode(db) & 0xff) == SQLITE_BUSY;
    values.clear();
    return nullptr;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : _path(std::move(path)), _db(db) {}

SqliteStore::~SqliteStore() = default;

// Returns "" when the store is ready, otherwise what is wrong with the file.
std::string SqliteStore::prepare(StoreValues& values) {
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    std::vector<std::string> columns;
    Statement info = compile("PRAGMA table_info(kv)");
    int rc = SQLITE_ERROR;
    while (info && (rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    if (rc != SQLITE_DONE) {
        return sqlite3_errmsg(db);
    }
    if (columns.empty()) {
        Statement objects = compile("SELECT count(*) FROM sqlite_master");
        if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) {
            return sqlite3_errmsg(db);
        }
        if (sqlite3_column_int(objects.get(), 0) != 0) {
            return "it is a database of another kind: it has no player data table";
        }
        if (!execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                     "value BLOB NOT NULL)")) {
            return sqlite3_errmsg(db);
        }
    } else if (columns != std::vector<std::string>{"key", "type", "value"}) {
        return "its player data table has unexpected columns";
    }
    // WAL: one fsync per commit, and a reader of the file never blocks the game's commits.
    // FULL: a commit that returned is on disk even if the device loses power right after.
    if (!execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=FULL")) {
        return sqlite3_errmsg(db);
    }

    Statement rows = compile("SELECT key, type, value FROM kv");
    while (rows && (rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        // A row this program did not write reads as absent rather than as a wrong value.
        if (std::optional<StoreValue> value = decode(rows.get()); key && value) {
            values.insert_or_assign(key, std::move(*value));
        }
    }
    if (!rows || rc != SQLITE_DONE) {
        return sqlite3_errmsg(db);
    }

    _begin = compile("BEGIN IMMEDIATE");
    _commit = compile("COMMIT");
    _rollback = compile("ROLLBACK");
    _upsert = compile("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
    _delete = compile("DELETE FROM kv WHERE key = ?1");
    if (!_begin || !_commit || !_rollback || !_upsert || !_delete) {
        return sqlite3_errmsg(db);
    }
    return "";
}

SqliteStore::Statement SqliteStore::compile(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(_db.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool SqliteStore::execute(const char* sql) {
    return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::run(const Statement& statement) {
    const int rc = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return rc == SQLITE_DONE;
}

bool SqliteStore::write(const std::string& key, const std::optional<StoreValue>& value) {
    const Statement& statement = value ? _upsert : _delete;
    sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        sqlite3_bind_text(statement.get(), 2, kTypeTags[value->index()], -1, SQLITE_STATIC);
        bindValue(statement.get(), 3, *value);
    }
    return run(statement);
}

bool SqliteStore::commit(const StoreChanges& changes) {
    bool ok = run(_begin);
    for (auto change = changes.begin(); ok && change != changes.end(); ++change) {
        ok = write(change->first, change->second);
    }
    if (ok && run(_commit)) {
        _failureReported = false;
        return true;
    }
    const std::string reason = sqlite3_errmsg(_db.get());
    if (!sqlite3_get_autocommit(_db.get())) {
        run(_rollback);
    }
    if (!_failureReported) {
        _failureReported = true;
        report("could not save player data to " + _path + " (" + reason +
               "); the changes are kept in memory and written again at the next save. Check the "
               "free disk space, the file's permissions and that no other program holds it.");
    }
    return false;
}

}  // namespace qz

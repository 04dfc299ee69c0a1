#include "engine/platform/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/platform/Clock.h"

namespace fs = std::filesystem;

namespace qz {

namespace {

// A frame-end commit must not stall the game for long when another program holds the file.
constexpr int kBusyTimeoutMs = 100;
// At start another game may be creating the same store; waiting longer then costs nothing.
constexpr int kOpenBusyTimeoutMs = 3000;
constexpr int kOpenRetryPauseMs = 50;

// Indexed like the alternatives of StoreValue.
constexpr const char* kTypeTags[] = {"int", "bool", "string", "data"};

void report(const std::string& message) {
    std::fprintf(stderr, "quenzel: %s\n", message.c_str());
}

// Every way of ending up without a writable store begins with these words, and says it once.
constexpr const char* kCannotSave = "progress cannot be saved to ";

// kept names what stays in memory: the progress read from the file, or this run's alone.
void reportCannotSave(const std::string& path, const std::string& why, const std::string& kept) {
    report(kCannotSave + path + " (" + why + "); " + kept +
           " is kept in memory for this run only. Make sure that the file and its folder can be "
           "written, that the disk has free space and that no other program uses the file, then "
           "start the game again.");
}

// Failures that come from where the file lies (locked, read-only, full disk, I/O) rather than
// from its content; such a file is left where it is.
bool isDamageFailure(int code) {
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
}

// Failures that come from where the file lies (locked, read-only, full disk, I/O) rather than
// from its content; such a file is left where it is.
bool isEnvironmentFailure(int code) {
    // Extended result codes keep their primary code in the low byte: SQLITE_IOERR_FSYNC is 1034,
    // and 1034 & 0xff gives 10, SQLITE_IOERR. Without the mask no extended code would match a
    // case.
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return true;
        // Codes such as SQLITE_CORRUPT and SQLITE_NOTADB end here, and open() then moves the file
        // aside. Adding a case above therefore means that such a file stays in place.
        default:
            return false;
    }
}

// Looks at the name itself without following a symbolic link, so a dangling link counts as
// existing and its name as taken. A status that cannot be read counts as absent.
bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Follows symbolic links, unlike pathExists(), so a link to a real database file is accepted as a
// regular file.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Immutable: SQLite then neither locks the file nor creates its -shm beside it, which a
// read-only folder does not allow; the cost is that saves a crash left in its -wal are not seen.
std::string immutableUri(const std::string& path) {
    std::error_code ec;
    std::string uri = "file://";
    for (const char c : fs::absolute(path, ec).string()) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A free name beside path: path.<kind>-<local time>, numbered when taken.
std::string asidePathFor(const std::string& path, const char* kind) {
    const std::time_t now = static_cast<std::time_t>(Clock::now());
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (localtime_r(&now, &local) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    }
    const std::string base = path + "." + kind + "-" + stamp;
    std::string candidate = base;
    for (int n = 2; pathExists(candidate); ++n) {
        candidate = base + "-" + std::to_string(n);
    }
    return candidate;
}

// The journal files go along, since SQLite would otherwise replay them into the fresh store.
bool moveAside(const std::string& path, const std::string& aside, std::error_code& ec) {
    // The main file goes first: if its rename fails, nothing has moved yet and the caller can
    // report the file as untouched.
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

std::string quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    return "\"" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "\"";
}

// SQLite's check answers over several lines, headed by the database's name; a report is one line.
std::string oneLine(const char* verdict) {
    std::string text = verdict ? verdict : "no answer";
    const std::string heading = "*** in database main ***\n";
    if (text.rfind(heading, 0) == 0) {
        text.erase(0, heading.size());
    }
    for (char& c : text) {
        c = c == '\n' ? ' ' : c;
    }
    return text;
}

// What a row holds, in words, for a report about a value that cannot be read.
std::string describeRow(sqlite3_stmt* row, const std::string& type) {
    std::string found;
    switch (sqlite3_column_type(row, 2)) {
        case SQLITE_INTEGER:
            found = "the number " + std::to_string(sqlite3_column_int64(row, 2));
            break;
        case SQLITE_FLOAT:
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
            const bool number = sqlite3_column_type(row, 2) == SQLITE_FLOAT;
            found = (number ? "the number " : "the text ") +
                    (number ? std::string(text ? text : "") : quoted(text ? text : ""));
            break;
        }
        case SQLITE_BLOB:
            found = std::to_string(sqlite3_column_bytes(row, 2)) + " bytes of data";
            break;
        default:
            found = "no value";
    }
    return found + " stored as " + (type.empty() ? "no type" : quoted(type));
}

std::optional<StoreValue> decode(sqlite3_stmt* row, const std::string& type) {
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

// Text and blobs are bound as SQLITE_STATIC, so SQLite reads the caller's memory when the
// statement is stepped. The value must stay alive and unchanged until run() has cleared the
// bindings.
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

// A row this program did not write reads as absent rather than as a wrong value; unreadable
// says what it held.
bool readRows(sqlite3* db, StoreValues& values, StoreUnreadable& unreadable) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &rows, nullptr) !=
        SQLITE_OK) {
        return false;
    }
    int rc = SQLITE_ERROR;
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
        const auto* tag = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
        const std::string type = tag ? tag : "";
        if (key == nullptr) {
            continue;
        }
        if (std::optional<StoreValue> value = decode(rows, type)) {
            values.insert_or_assign(key, std::move(*value));
        } else {
            unreadable.insert_or_assign(key, describeRow(rows, type));
        }
    }
    sqlite3_finalize(rows);
    return rc == SQLITE_DONE;
}

}  // namespace

// sqlite3_close refuses to close a connection that still has unfinalized statements, so they have
// to be gone before this runs.
void SqliteStore::Closer::operator()(sqlite3* db) const {
    sqlite3_close(db);
}

void SqliteStore::Closer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqliteStore> SqliteStore::open(const std::string& path, StoreValues& values,
                                               StoreUnreadable& unreadable) {
    std::error_code ec;
    const fs::path folder = fs::path(path).parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
    }
    if (ec) {
        reportCannotSave(path, "cannot create its folder " + folder.string() + ": " + ec.message(),
                         "progress");
        return nullptr;
    }
    const auto giveUp =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kOpenBusyTimeoutMs);
    Attempt first = tryOpen(path, values, unreadable);
    // Some steps of a store's creation do not wait for another game creating it at the same
    // moment; that game is done within moments.
    while (!first.store && first.busy && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kOpenRetryPauseMs));
        first = tryOpen(path, values, unreadable);
    }
    if (first.store) {
        return std::move(first.store);
    }
    if (!first.broken) {
        const bool read = isRegularFile(path) && readWithoutWriting(path, values, unreadable);
        reportCannotSave(path, first.problem, read ? "the progress read from it" : "progress");
        return nullptr;
    }
    // What the damaged file still gives goes into the fresh one.
    if (isRegularFile(path)) {
        readWithoutWriting(path, values, unreadable);
    }
    return startAfresh(path, first.problem, values);
}

std::unique_ptr<SqliteStore> SqliteStore::replaceDamaged(std::unique_ptr<SqliteStore> damaged,
                                                         const StoreValues& values) {
    const std::string path = damaged->_path;
    const std::string problem = damaged->_damage;
    damaged.reset();
    return startAfresh(path, problem, values);
}

std::unique_ptr<SqliteStore> SqliteStore::startAfresh(const std::string& path,
                                                      const std::string& problem,
                                                      const StoreValues& kept) {
    std::error_code ec;
    const std::string aside = asidePathFor(path, "broken");
    if (!moveAside(path, aside, ec)) {
        report(kCannotSave + path + ": it is unusable (" + problem +
               ") and could not be moved aside (" + ec.message() +
               "), so it was left untouched; progress is kept in memory for this run only. Move "
               "the file away or make its folder writable, then start the game again.");
        return nullptr;
    }
    report("the player data store " + path + " is unusable (" + problem + "); moved it to " +
           aside + " and started a fresh one with the " + std::to_string(kept.size()) +
           " values that could still be read. The old file is kept there.");
    StoreValues none;
    StoreUnreadable noneUnreadable;
    Attempt fresh = tryOpen(path, none, noneUnreadable);
    if (!fresh.store) {
        reportCannotSave(path, fresh.problem, "progress");
        return nullptr;
    }
    StoreChanges all;
    for (const auto& entry : kept) {
        all.emplace(entry.first, entry.second);
    }
    if (!all.empty() && !fresh.store->commit(all)) {
        return nullptr;
    }
    return std::move(fresh.store);
}

SqliteStore::Attempt SqliteStore::tryOpen(const std::string& path, StoreValues& values,
                                          StoreUnreadable& unreadable) {
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Attempt attempt;
    attempt.store.reset(new SqliteStore(path, db));
    bool broken = false;
    attempt.problem = rc == SQLITE_OK ? attempt.store->prepare(values, unreadable, broken)
                                      : attempt.store->sqliteProblem(broken);
    if (attempt.problem.empty()) {
        return attempt;
    }
    attempt.busy = (sqlite3_extended_errcode(attempt.store->_db.get()) & 0xff) == SQLITE_BUSY;
    // A folder or other non-file in the file's place is in the way like a broken file.
    attempt.broken = broken || (pathExists(path) && !isRegularFile(path));
    attempt.store.reset();
    values.clear();
    unreadable.clear();
    return attempt;
}

bool SqliteStore::readWithoutWriting(const std::string& path, StoreValues& values,
                                     StoreUnreadable& unreadable) {
    // Read-only but not immutable first, so that saves another game still holds in its -wal
    // count; a folder that cannot hold the -shm needs the immutable read.
    for (const int flags : {SQLITE_OPEN_READONLY, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}) {
        sqlite3* db = nullptr;
        const std::string name = (flags & SQLITE_OPEN_URI) ? immutableUri(path) : path;
        sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
        const std::unique_ptr<sqlite3, Closer> owner(db);
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        if (sqlite3_errcode(db) == SQLITE_OK && readRows(db, values, unreadable)) {
            return true;
        }
        values.clear();
        unreadable.clear();
    }
    return false;
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : _path(std::move(path)), _db(db) {}

SqliteStore::~SqliteStore() = default;

std::string SqliteStore::prepare(StoreValues& values, StoreUnreadable& unreadable, bool& broken) {
    sqlite3* db = _db.get();
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kOpenBusyTimeoutMs);
    // SQLite opens a file it may not write for reading only; every save would then fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        return "the file is read-only";
    }
    // A damaged index reads fine and fails every save; the check finds it while little is lost.
    Statement check = compile("PRAGMA quick_check(1)");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        return sqliteProblem(broken);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::string(verdict) != "ok") {
        broken = true;
        return "SQLite's check of the file finds it damaged: " + oneLine(verdict);
    }
    check.reset();
    if (std::string problem = createTable(broken); !problem.empty()) {
        return problem;
    }
    // WAL: one fsync per commit, and a reader of the file never blocks the game's commits.
    // FULL: a commit that returned is on disk even if the device loses power right after.
    if (!execute("PRAGMA journal_mode=WAL") || !execute("PRAGMA synchronous=FULL")) {
        return sqliteProblem(broken);
    }

    if (!readRows(db, values, unreadable)) {
        return sqliteProblem(broken);
    }

    _begin = compile("BEGIN IMMEDIATE");
    _commit = compile("COMMIT");
    _rollback = compile("ROLLBACK");
    _upsert = compile("INSERT OR REPLACE INTO kv (key, type, value) VALUES (?1, ?2, ?3)");
    _delete = compile("DELETE FROM kv WHERE key = ?1");
    if (!_begin || !_commit || !_rollback || !_upsert || !_delete) {
        return sqliteProblem(broken);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return "";
}

std::string SqliteStore::createTable(bool& broken) {
    // In one write transaction, so that a game starting at the same moment sees either no file
    // content or the whole table, never an empty store it would take for another program's.
    if (!execute("BEGIN IMMEDIATE")) {
        return sqliteProblem(broken);
    }
    std::string problem;
    std::vector<std::string> columns;
    Statement info = compile("PRAGMA table_info(kv)");
    int rc = SQLITE_ERROR;
    while (info && (rc = sqlite3_step(info.get())) == SQLITE_ROW) {
        columns.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 1)));
    }
    info.reset();
    if (rc != SQLITE_DONE) {
        problem = sqliteProblem(broken);
    } else if (columns.empty()) {
        Statement objects = compile("SELECT count(*) FROM sqlite_master");
        if (!objects || sqlite3_step(objects.get()) != SQLITE_ROW) {
            problem = sqliteProblem(broken);
        } else if (sqlite3_column_int(objects.get(), 0) != 0) {
            broken = true;
            problem = "it is a database of another kind: it has no player data table";
        } else if (!execute("CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                            "value BLOB NOT NULL)")) {
            problem = sqliteProblem(broken);
        }
    } else if (columns != std::vector<std::string>{"key", "type", "value"}) {
        broken = true;
        problem = "its player data table has unexpected columns";
    }
    if (problem.empty() && !execute("COMMIT")) {
        problem = sqliteProblem(broken);
    }
    if (!sqlite3_get_autocommit(_db.get())) {
        execute("ROLLBACK");
    }
    return problem;
}

// Must run before another call on the same connection, which could replace the error it reads.
std::string SqliteStore::sqliteProblem(bool& broken) const {
    broken = !isEnvironmentFailure(sqlite3_extended_errcode(_db.get()));
    return sqlite3_errmsg(_db.get());
}

// A failed compilation gives a null statement and leaves its error on the connection for
// sqliteProblem().
SqliteStore::Statement SqliteStore::compile(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(_db.get(), sql, -1, &statement, nullptr);
    return Statement(statement);
}

bool SqliteStore::execute(const char* sql) {
    return sqlite3_exec(_db.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Steps a statement that yields no rows. The reset makes it usable again, and clearing the
// bindings drops pointers into the caller's data that may soon be invalid.
bool SqliteStore::run(const Statement& statement) {
    const int rc = sqlite3_step(statement.get());
    sqlite3_reset(statement.get());
    sqlite3_clear_bindings(statement.get());
    return rc == SQLITE_DONE;
}

bool SqliteStore::write(const std::string& key, const std::optional<StoreValue>& value) {
    // The key is parameter 1 in both statements, so it is bound the same way for either.
    const Statement& statement = value ? _upsert : _delete;
    sqlite3_bind_text(statement.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value) {
        // The index of the held alternative picks the tag: true has index 1, is tagged "bool" and
        // is stored as 1.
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
        return true;
    }
    const std::string reason = sqlite3_errmsg(_db.get());
    const bool damaged = isDamageFailure(sqlite3_extended_errcode(_db.get()));
    if (!sqlite3_get_autocommit(_db.get())) {
        run(_rollback);
    }
    if (damaged) {
        // Disk space and permissions are not the problem; the caller replaces the file.
        _damage = reason;
    } else if (!_failureReported) {
        _failureReported = true;
        report(kCannotSave + _path + " (" + reason +
               "); it is kept in memory and saved again with the next change. Free some disk "
               "space, check the file's permissions and that no other program holds it.");
    }
    return false;
}

std::string SqliteStore::keepCopy() {
    const std::string copy = asidePathFor(_path, "unreadable-values");
    Statement vacuum = compile("VACUUM INTO ?1");
    if (!vacuum) {
        return "";
    }
    sqlite3_bind_text(vacuum.get(), 1, copy.data(), static_cast<int>(copy.size()), SQLITE_STATIC);
    return run(vacuum) ? copy : "";
}

}  // namespace qz

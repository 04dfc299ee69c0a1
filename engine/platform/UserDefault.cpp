/*
 * Answers reads from an in-memory map, while each write also enters a map of pending changes that
 * commit() hands to the database file. Setters never touch the disk: the frame end, flush() and
 * the destructor do, all through commit(). The path is looked up when the instance is constructed,
 * so setStorePath() has to come before the getInstance() call that should use it.
 */
#include "engine/platform/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace qz {

namespace {

UserDefault* s_instance = nullptr;
std::string s_storePath;
unsigned s_saveCount = 0;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultStorePath() {
    namespace fs = std::filesystem;
    if (const std::string dir = environment("QUENZEL_DATA_DIR"); !dir.empty()) {
        return (fs::path(dir) / "quenzel.db").string();
    }
    // Relative values of XDG_DATA_HOME are invalid and to be ignored.
    if (const std::string xdg = environment("XDG_DATA_HOME"); fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "quenzel" / "quenzel.db").string();
    }
    if (const std::string home = environment("HOME"); !home.empty()) {
        return (fs::path(home) / ".local" / "share" / "quenzel" / "quenzel.db").string();
    }
    return "quenzel.db";
}

// These overloads word the fallback value for the message in reportUnreadable(). get() picks one
// by its template type, so a new stored type needs an overload here too.
std::string describe(int value) {
    return std::to_string(value);
}

std::string describe(bool value) {
    return value ? "true" : "false";
}

std::string describe(const std::string& value) {
    return "the text \"" + value + "\"";
}

std::string describe(const std::vector<uint8_t>& value) {
    return std::to_string(value.size()) + " bytes of data";
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new UserDefault();
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    // The destructor commits, so pending changes are written before the pointer is cleared.
    delete s_instance;
    s_instance = nullptr;
}

void UserDefault::setStorePath(const std::string& file) {
    s_storePath = file;
}

std::string UserDefault::getStorePath() {
    return s_storePath.empty() ? defaultStorePath() : s_storePath;
}

unsigned UserDefault::getSaveCount() {
    return s_saveCount;
}

void UserDefault::commitPendingFrame() {
    // Tests s_instance directly because getInstance() would open a store merely to find nothing to
    // save.
    if (s_instance != nullptr && s_instance->_changedSinceSave) {
        s_instance->commit();
    }
}

// The initialisers rely on the order of the members in the class: _values and _unreadable are
// constructed before open() fills them, and _failedToSave comes after the _file it tests. Moving
// _file above the maps would break this.
UserDefault::UserDefault()
    : _file(SqliteStore::open(getStorePath(), _values, _unreadable)),
      _failedToSave(_file == nullptr) {}

UserDefault::~UserDefault() {
    commit();
}

template <class T>
T UserDefault::get(const char* key, T def) const {
    if (key == nullptr) {
        return def;
    }
    // A key may hold another type on purpose, and reads as absent; only a stored row this
    // program could not read at all is worth a word.
    const auto found = _values.find(key);
    if (found != _values.end()) {
        // get_if gives null when the variant holds another type, so an int stored under a key
        // reads as the default through getBoolForKey().
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : def;
    }
    if (_unreadable.count(key) != 0) {
        reportUnreadable(key, describe(def));
    }
    return def;
}

void UserDefault::reportUnreadable(const std::string& key, const std::string& used) const {
    // insert() reports false in second for a key already in the set, which limits the message to
    // one per key. The set is mutable because reads are const.
    if (!_reported.insert(key).second) {
        return;
    }
    std::fprintf(stderr,
                 "quenzel: the stored value of \"%s\" in %s cannot be read (%s); the game uses %s "
                 "instead. A copy of the file is kept beside it before a save replaces the "
                 "value.\n",
                 key.c_str(), getStorePath().c_str(), _unreadable.at(key).c_str(), used.c_str());
}

// Runs before the write, since afterwards the old value would be gone. The copy covers the whole
// file, so one is enough for the life of this object.
void UserDefault::keepCopyBeforeReplacingUnreadable() {
    if (_copyKept || _file == nullptr) {
        return;
    }
    std::string replaced;
    // Collects the keys that are both unreadable and about to change. With "coins" and "level"
    // unreadable and only "coins" pending, the text becomes "coins" in quotes and a copy is made;
    // with neither pending, nothing is copied.
    for (const auto& entry : _unreadable) {
        if (_pending.count(entry.first) != 0) {
            replaced += (replaced.empty() ? "\"" : ", \"") + entry.first + "\"";
        }
    }
    if (replaced.empty()) {
        return;
    }
    // Set before the attempt, so a failed copy is reported once and not tried again at later
    // saves.
    _copyKept = true;
    const std::string copy = _file->keepCopy();
    if (copy.empty()) {
        std::fprintf(stderr,
                     "quenzel: could not copy %s before saving over the unreadable value of %s; "
                     "that value is lost. Make the folder writable to keep such copies.\n",
                     _file->path().c_str(), replaced.c_str());
        return;
    }
    std::fprintf(stderr, "quenzel: kept a copy of %s as %s before saving over the value of %s\n",
                 _file->path().c_str(), copy.c_str(), replaced.c_str());
}

void UserDefault::set(const char* key, StoreValue value) {
    if (key == nullptr) {
        return;
    }
    // The value is copied here and moved only in the last statement; the reverse order would queue
    // a moved-from value for the disk. A later write to the same key replaces the queued one, so
    // only the newest reaches the file.
    _pending.insert_or_assign(key, value);
    _changedSinceSave = true;
    _values.insert_or_assign(key, std::move(value));
}

void UserDefault::commit() {
    // Cleared before the outcome is known, so after a failure commitPendingFrame() waits for a new
    // change. flush() and the destructor don't look at this flag and retry whatever is still
    // pending.
    _changedSinceSave = false;
    if (_pending.empty()) {
        return;
    }
    keepCopyBeforeReplacingUnreadable();
    // Without a file there is nowhere to save; after a failed save the changes stay pending so
    // that the next save writes them together with its own.
    if (_file == nullptr) {
        _pending.clear();
    } else if (_file->commit(_pending) || saveIntoFreshFile()) {
        _pending.clear();
        // Counts only saves that reached a file: a commit with nothing pending or without a file
        // leaves the number alone.
        ++s_saveCount;
    } else {
        _failedToSave = true;
    }
}

bool UserDefault::saveIntoFreshFile() {
    // Only damage justifies a new file. After any other failure the present file stays open and
    // the pending changes wait for the next try.
    if (!_file->isDamaged()) {
        return false;
    }
    // Everything in memory goes into the fresh file, the pending changes with it.
    _file = SqliteStore::replaceDamaged(std::move(_file), _values);
    // A null result leaves the store without a file, and later commits then drop their pending
    // changes while the values remain readable in memory.
    return _file != nullptr;
}

int UserDefault::getIntegerForKey(const char* key, int def) const {
    return get<int>(key, def);
}

void UserDefault::setIntegerForKey(const char* key, int value) {
    set(key, StoreValue(std::in_place_type<int>, value));
}

bool UserDefault::getBoolForKey(const char* key, bool def) const {
    return get<bool>(key, def);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    set(key, StoreValue(std::in_place_type<bool>, value));
}

std::string UserDefault::getStringForKey(const char* key, const std::string& def) const {
    return get<std::string>(key, def);
}

void UserDefault::setStringForKey(const char* key, const std::string& value) {
    set(key, StoreValue(std::in_place_type<std::string>, value));
}

std::vector<uint8_t> UserDefault::getDataForKey(const char* key) const {
    return get<std::vector<uint8_t>>(key, {});
}

void UserDefault::setDataForKey(const char* key, const void* data, size_t size) {
    // Null with size 0 is accepted and stores an empty value, for which hasKey() is true although
    // getDataForKey() returns the same empty vector as for an absent key.
    if (data == nullptr && size != 0) {
        return;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    set(key, StoreValue(std::in_place_type<std::vector<uint8_t>>, bytes, bytes + size));
}

bool UserDefault::hasKey(const char* key) const {
    return key != nullptr && _values.count(key) != 0;
}

void UserDefault::deleteValueForKey(const char* key) {
    if (key == nullptr) {
        return;
    }
    _values.erase(key);
    // The empty optional records a deletion. Erasing from _values alone would leave nothing for
    // commit() to pass on, and the row would stay in the file.
    _pending.insert_or_assign(key, std::nullopt);
    _changedSinceSave = true;
}

void UserDefault::flush() {
    commit();
}

}  // namespace qz

/*
 * Keeps all values in a map that answers every read, and beside it a map of changes waiting for
 * the file. Setting or deleting a key updates both at once; commit() hands the waiting changes to
 * the SqliteStore and forgets them once they are written. One shared instance is created on first
 * use, which is also when the file is opened and read, so a different store path has to be set
 * before that.
 */
#include "platform/UserDefault.h"

#include <cstdlib>
#include <filesystem>

namespace qz {

namespace {

UserDefault* s_instance = nullptr;
std::string s_storePath;

// An unset variable and an empty one both give "", so callers treat them alike.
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
    // With no usable variable the file lies in the current working directory.
    return "quenzel.db";
}

}  // namespace

UserDefault* UserDefault::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new UserDefault();
    }
    return s_instance;
}

void UserDefault::destroyInstance() {
    // The destructor saves what is pending. Clearing the pointer afterwards lets getInstance()
    // build a new store from the path set by then.
    delete s_instance;
    s_instance = nullptr;
}

void UserDefault::setStorePath(const std::string& file) {
    s_storePath = file;
}

std::string UserDefault::getStorePath() {
    return s_storePath.empty() ? defaultStorePath() : s_storePath;
}

void UserDefault::commitPendingFrame() {
    // Looks at the pointer directly, since getInstance() would open a store merely to find nothing
    // to save.
    if (s_instance != nullptr && s_instance->_changedSinceSave) {
        s_instance->commit();
    }
}

// Members are initialized in the order of their declaration: _values must exist before open()
// fills it, and _file must be set before it is compared with null.
UserDefault::UserDefault()
    : _file(SqliteStore::open(getStorePath(), _values)), _failedToSave(_file == nullptr) {}

UserDefault::~UserDefault() {
    // Also retries changes left from a failed save, since commit() goes by _pending and not by
    // _changedSinceSave.
    commit();
}

template <class T>
T UserDefault::get(const char* key, T def) const {
    if (key == nullptr) {
        return def;
    }
    const auto found = _values.find(key);
    if (found == _values.end()) {
        return def;
    }
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : def;
}

void UserDefault::set(const char* key, StoreValue value) {
    if (key == nullptr) {
        return;
    }
    // Copied here first and moved into _values last; the other way round, an emptied value would
    // be saved. Setting a key to 1 and then to 2 before a save leaves one pending entry, 2.
    _pending.insert_or_assign(key, value);
    _changedSinceSave = true;
    _values.insert_or_assign(key, std::move(value));
}

void UserDefault::commit() {
    // Cleared even if the save below fails, so the frame end waits for a new change before it
    // tries again.
    _changedSinceSave = false;
    if (_pending.empty()) {
        return;
    }
    // Without a file there is nowhere to save; after a failed save the changes stay pending so
    // that the next save writes them together with its own.
    if (_file == nullptr || _file->commit(_pending)) {
        _pending.clear();
    } else {
        _failedToSave = true;
    }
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
    // A null pointer with size 0 passes and stores an empty value, for which hasKey() answers
    // true.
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
    // Replaces a pending write of the same key, so a value set and deleted between two saves is
    // never written.
    _pending.insert_or_assign(key, std::nullopt);
    _changedSinceSave = true;
}

void UserDefault::flush() {
    commit();
}

}  // namespace qz

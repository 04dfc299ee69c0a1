#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/SqliteStore.h"

namespace qz {

// The player's key-value store. Values are read from memory; writes are saved together at every
// flush() and at the end of every frame that wrote something, so a frame's writes land on disk
// all together or not at all. A read of a key stored under another type gives the default.
// When the file cannot be written, values live on in memory and a failed save is tried again,
// with the changes after it, at the next frame end that wrote something or the next flush().
// A stored row this program cannot read (a value unlike its type tag, a number beyond 32 bits)
// is said once on stderr when read, and the file is copied aside before a save replaces it.
class UserDefault {
  public:
    static UserDefault* getInstance();
    // Saves what is pending and closes the store; the next getInstance() opens it again.
    static void destroyInstance();
    // The file used from the next opening on; "" restores the default:
    // $QUENZEL_DATA_DIR/quenzel.db, else $XDG_DATA_HOME/quenzel/quenzel.db, else
    // ~/.local/share/quenzel/quenzel.db.
    static void setStorePath(const std::string& file);
    static std::string getStorePath();
    // Called by the Director at the end of every frame; does nothing when no store is open.
    static void commitPendingFrame();
    // How many saves have reached a store file since the program began, so that a platform which
    // keeps files only when told (a browser) knows when to persist them.
    static unsigned getSaveCount();

    int getIntegerForKey(const char* key, int def = 0) const;
    void setIntegerForKey(const char* key, int value);
    bool getBoolForKey(const char* key, bool def = false) const;
    void setBoolForKey(const char* key, bool value);
    std::string getStringForKey(const char* key, const std::string& def = "") const;
    void setStringForKey(const char* key, const std::string& value);
    // Empty when absent.
    std::vector<uint8_t> getDataForKey(const char* key) const;
    void setDataForKey(const char* key, const void* data, size_t size);
    bool hasKey(const char* key) const;
    void deleteValueForKey(const char* key);
    void flush();
    // True from the first time progress could not be saved: the file could not be opened for
    // writing, or a save failed. Stays true while this store is open.
    bool hasFailedToSave() const { return _failedToSave; }

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

  private:
    UserDefault();
    ~UserDefault();
    template <class T>
    T get(const char* key, T def) const;
    // Says once per key that its stored value gives way to used.
    void reportUnreadable(const std::string& key, const std::string& used) const;
    // Before a save replaces a value that could not be read, the file as it was is copied.
    void keepCopyBeforeReplacingUnreadable();
    // After a save found the file damaged: moves it aside and saves everything in a fresh one.
    bool saveIntoFreshFile();
    void set(const char* key, StoreValue value);
    void commit();

    StoreValues _values;
    // Stored rows that could not be read, by key, with what was found.
    StoreUnreadable _unreadable;
    mutable std::set<std::string> _reported;
    bool _copyKept = false;
    // Every change not yet on disk.
    StoreChanges _pending;
    // A change came since the last save, so the frame end saves; a failed save is not retried
    // every frame, which a locked file would slow down.
    bool _changedSinceSave = false;
    // Null when the store could not be opened; the game then runs on memory alone.
    std::unique_ptr<SqliteStore> _file;
    bool _failedToSave;
};

}  // namespace qz

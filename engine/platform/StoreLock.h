#pragma once

#include <memory>
#include <string>

namespace qz {

// Keeps a second game off a player data store while this process lives: two games saving into
// one store would each undo the other's wins. The kernel lets go of the lock when the process
// ends, however it ends.
class StoreLock {
  public:
    // Locks store (the store file's path) through store + ".lock" beside it. Null, after saying
    // so on stderr, when another process holds it. A lock file that cannot be made does not stop
    // the game: the store then reports on its own that progress cannot be saved.
    static std::unique_ptr<StoreLock> acquire(const std::string& store);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

  private:
    explicit StoreLock(int fd) : _fd(fd) {}
    // -1 when no lock file could be made.
    int _fd;
};

}  // namespace qz

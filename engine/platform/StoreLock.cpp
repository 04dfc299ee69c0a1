/*
 * Takes an exclusive advisory flock on a file beside the store and hands the open descriptor to an
 * object whose destructor closes it, which gives the lock up.
 */
#include "engine/platform/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace qz {

std::unique_ptr<StoreLock> StoreLock::acquire(const std::string& store) {
    const std::filesystem::path folder = std::filesystem::path(store).parent_path();
    std::error_code ec;
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
    }
    const std::string file = store + ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return std::unique_ptr<StoreLock>(new StoreLock(-1));
    }
    // Only EWOULDBLOCK says that the lock is held elsewhere. Any other flock failure still yields
    // an object, so null keeps its one meaning of a second game.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) {
        return std::unique_ptr<StoreLock>(new StoreLock(fd));
    }
    ::close(fd);
    std::fprintf(stderr,
                 "quenzel: another game is running on the player data in %s (it holds %s); close "
                 "it first, or give this one its own folder with --data-dir DIR\n",
                 folder.empty() ? "." : folder.c_str(), file.c_str());
    return nullptr;
}

StoreLock::~StoreLock() {
    if (_fd >= 0) {
        ::close(_fd);
    }
}

}  // namespace qz

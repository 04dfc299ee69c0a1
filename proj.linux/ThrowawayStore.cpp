/*
 * Copies a store file into a newly made temporary folder and deletes that folder with everything
 * in it when the object goes. copyOf() makes the folder first and then the object that owns it, so
 * a failure there leaves nothing to remove.
 */
#include "ThrowawayStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

std::unique_ptr<ThrowawayStore> ThrowawayStore::copyOf(const std::string& storeFile) {
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    std::string pattern = (error ? fs::path("/tmp") : temporary) / "quenzel-open-all-XXXXXX";
    // mkdtemp writes the folder's name over the X's, so it needs a writable, null-terminated
    // buffer; pattern stays intact for the message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        std::fprintf(stderr,
                     "quenzel: --open-all-levels: cannot make a folder for a copy of the progress "
                     "(%s: %s); set TMPDIR to a writable folder\n",
                     pattern.c_str(), std::strerror(errno));
        return nullptr;
    }
    const std::string folder(name.data());
    const std::string file = (fs::path(folder) / fs::path(storeFile).filename()).string();
    // The write-ahead log holds the latest saves when a game ended without closing the store.
    for (const char* suffix : {"", "-wal"}) {
        const fs::path from = storeFile + suffix;
        // A missing file is passed over, and a failed copy is reported without ending the run.
        if (fs::exists(from, error) && !fs::copy_file(from, file + suffix, error)) {
            std::fprintf(stderr,
                         "quenzel: --open-all-levels: cannot copy %s (%s); the map shows no "
                         "saved progress this run\n",
                         from.c_str(), error.message().c_str());
        }
    }
    return std::unique_ptr<ThrowawayStore>(new ThrowawayStore(folder, file));
}

ThrowawayStore::ThrowawayStore(std::string folder, std::string file)
    : _folder(std::move(folder)), _file(std::move(file)) {}

ThrowawayStore::~ThrowawayStore() {
    std::error_code ignored;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(_folder, ignored);
}

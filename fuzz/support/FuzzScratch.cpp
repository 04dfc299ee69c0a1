/*
 * Gives each fuzzing process one private folder, made the first time its path is asked for, and
 * writes inputs there for loaders that read by file name. Making the folder first sweeps away
 * those whose owning process has ended, and an exit handler removes this process's own. Failing to
 * make the folder or to write an input ends the process with status 1, so callers get a path back
 * or do not return.
 */
#include "FuzzScratch.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

std::string scratchParent() {
    // A variable that is set but empty counts as unset.
    if (const char* chosen = std::getenv("QZ_FUZZ_SCRATCH"); chosen != nullptr && *chosen) {
        return chosen;
    }
    std::error_code ec;
    return fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
}

constexpr const char* kFolderPrefix = "quenzel-fuzz-";

// A crash ends the process without its exit handlers, so a later run removes what the folder
// names as its owner left behind once that process is gone.
void removeFoldersOfEndedRuns(const std::string& parent) {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kFolderPrefix, 0) != 0) {
            continue;
        }
        // strtol stops at the first character that is not a digit, so "quenzel-fuzz-4321-Ab12Cd"
        // gives 4321. A name without a number gives 0 and is skipped below, since kill() with 0
        // would address this process's own group.
        const long owner =
            std::strtol(name.c_str() + std::char_traits<char>::length(kFolderPrefix), nullptr, 10);
        // Signal 0 is not delivered; it only asks whether the process exists. ESRCH means it is
        // gone, while EPERM means it runs under another user, so that folder stays.
        if (owner > 0 && kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(entry.path(), ignored);
        }
    }
}

std::string makeScratchFolder() {
    const std::string parent = scratchParent();
    std::error_code ec;
    fs::create_directories(parent, ec);
    removeFoldersOfEndedRuns(parent);
    // The process id in the name is what a later sweep reads. mkdtemp() replaces the X's in place,
    // so `pattern` then holds the real path.
    std::string pattern = parent + "/" + kFolderPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr,
                     "fuzz: cannot make a scratch folder in %s; make it writable or point "
                     "QZ_FUZZ_SCRATCH at a writable folder\n",
                     parent.c_str());
        std::exit(1);
    }
    return pattern;
}

}  // namespace

const std::string& scratchFolder() {
    // Never destroyed, so the removal at exit can still read it.
    static const std::string* folder = [] {
        auto* made = new std::string(makeScratchFolder());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*folder, ec);
        });
        return made;
    }();
    return *folder;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = scratchFolder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) {
        std::fprintf(stderr, "fuzz: cannot write the input to %s; is the folder full?\n",
                     path.c_str());
        std::exit(1);
    }
    // The loaders skip a file that failed before; this one holds a new input.
    qz::FileUtils::getInstance()->purgeCachedPaths();
    return path;
}

void clearScratchFolder() {
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(scratchFolder(), ec)) {
        fs::remove_all(entry.path(), ec);
    }
}

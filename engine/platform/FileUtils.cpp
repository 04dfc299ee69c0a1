/*
 * Resolves resource names against an ordered list of folders and reads the files found. Folders
 * are stored absolute where possible, in normal form and with a trailing slash, and relative names
 * that were found are cached. Each change of the folders goes through purgeCachedPaths(), which
 * empties that cache and raises the generation other caches compare with.
 */
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace qz {

namespace {

bool isRegularFile(const fs::path& path) {
    // With an error code the check answers false instead of throwing, for instance when a folder
    // cannot be entered.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Folders are kept with a trailing '/' so that a name is found by plain concatenation.
std::string asFolder(const fs::path& path) {
    std::string folder = path.lexically_normal().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() {
    setDefaultResourceRootPath(".");
}

void FileUtils::setDefaultResourceRootPath(const std::string& root) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(root, ec);
    // If no absolute path can be made, the root is used as given.
    _root = asFolder(ec ? fs::path(root) : absolute);
    _searchPaths = {_root};
    purgeCachedPaths();
}

std::string FileUtils::resolveFolder(const std::string& path) const {
    const fs::path folder(path);
    return asFolder(folder.is_absolute() ? folder : fs::path(_root) / folder);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    const std::string folder = resolveFolder(path);
    // Matching by plain comparison works because resolveFolder() gives "img" and "./img/" the same
    // form.
    _searchPaths.erase(std::remove(_searchPaths.begin(), _searchPaths.end(), folder),
                       _searchPaths.end());
    _searchPaths.insert(front ? _searchPaths.begin() : _searchPaths.end(), folder);
    purgeCachedPaths();
}

// The list is taken by value, so passing in getSearchPaths() survives the clear(). An empty list
// leaves relative names with nowhere to be found.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    _searchPaths.clear();
    purgeCachedPaths();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

void FileUtils::purgeCachedPaths() {
    _found.clear();
    ++_generation;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) {
        return "";
    }
    // Only relative names are cached, so a hit needs no parsing of the name.
    auto found = _found.find(filename);
    if (found != _found.end()) {
        return found->second;
    }
    if (fs::path(filename).is_absolute()) {
        return isRegularFile(filename) ? filename : "";
    }
    for (const std::string& folder : _searchPaths) {
        const fs::path candidate = fs::path(folder + filename).lexically_normal();
        if (isRegularFile(candidate)) {
            return _found.emplace(filename, candidate.string()).first->second;
        }
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const {
    return !fullPathForFilename(filename).empty();
}

// An empty result can mean a missing or an empty file; isFileExist() tells them apart.
std::string FileUtils::getStringFromFile(const std::string& filename) const {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        return "";
    }
    // Binary mode keeps the bytes unchanged, which getDataFromFile() relies on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const {
    const std::string text = getStringFromFile(filename);
    return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace qz

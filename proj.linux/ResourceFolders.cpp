/*
 * Picks the two folders the game reads its files from and checks that they are there. under() only
 * joins paths, while ofThisProgram() tests the installed layout and otherwise returns folders
 * fixed at build time without testing them, so exist() has to be asked before the result is used.
 */
#include "ResourceFolders.h"

#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool isFolder(const std::string& path) {
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

ResourceFolders ResourceFolders::under(const std::string& root) {
    return {(fs::path(root) / "Resources").string(), (fs::path(root) / "assets").string()};
}

ResourceFolders ResourceFolders::ofThisProgram() {
    std::error_code error;
    // A program at /usr/bin/quenzel loses two parts and looks in /usr/share/quenzel. If the link
    // cannot be read the path is empty, which is why error is tested too.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const ResourceFolders installed =
        under((program.parent_path().parent_path() / "share/quenzel").string());
    if (!error && isFolder(installed.resources) && isFolder(installed.assets)) {
        return installed;
    }
    return {QZ_RESOURCE_DIR, QZ_ASSET_DIR};
}

bool ResourceFolders::exist() const {
    if (!isFolder(resources)) {
        std::fprintf(stderr,
                     "quenzel: cannot start: the resource folder \"%s\" (levels, layouts, "
                     "effects) is missing; reinstall the game, or give --resources a folder "
                     "holding Resources/ and assets/\n",
                     resources.c_str());
        return false;
    }
    if (!isFolder(assets)) {
        std::fprintf(stderr,
                     "quenzel: cannot start: the asset folder \"%s\" (pictures, fonts, sounds) is "
                     "missing; build the game (cmake --build) or reinstall it, or give "
                     "--resources a folder holding Resources/ and assets/\n",
                     assets.c_str());
        return false;
    }
    return true;
}

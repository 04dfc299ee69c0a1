#pragma once

#include <string>

// Where the game finds its files: the level file, layouts and effects (the resource folder) and
// the pictures, fonts and sounds the build draws (the asset folder).
struct ResourceFolders {
    std::string resources;
    std::string assets;

    // Under `root` as an installed game keeps them: root/Resources and root/assets.
    static ResourceFolders under(const std::string& root);
    // An installed program's ../share/quenzel beside its folder, else the source tree's and the
    // build's.
    static ResourceFolders ofThisProgram();

    // True when both folders exist; otherwise one line on stderr says which is missing and what
    // to do, and the game cannot start.
    bool exist() const;
};

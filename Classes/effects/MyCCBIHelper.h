#pragma once

namespace qz {
class Node;
}

// Loads the game's sprite sheets and reads the animation files (".ccbi") into node trees.
class MyCCBIHelper {
  public:
    static void loadPlistFiles();
    // Null for a null name or a file that cannot be read.
    static qz::Node* loadCCBI(const char* file);
};

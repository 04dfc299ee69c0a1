#pragma once

#include <string>

namespace qz {

class Node;
class Timeline;

// Loads the game's layout files (JSON under their ".csb" names; the format is described in
// engine/ui/README.md). A file that is missing or malformed gives null and one
// line on stderr naming the file and the fault; a picture missing from a layout only leaves
// its widget blank, reported by the picture caches.
class LayoutLoader {
  public:
    // The file's node tree, auto-released.
    static Node* createNode(const std::string& file);
    // The file's own animation, auto-released, to run on the node createNode gave; a file
    // without one gives an empty timeline of 0 frames.
    static Timeline* createTimeline(const std::string& file);
};

}  // namespace qz

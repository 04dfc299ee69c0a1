#pragma once

#include <string>

#include <rapidjson/document.h>

namespace qz {

class LayoutFields;
class Node;

// Builds the node tree of one layout file from its "root" object; the format is described in
// engine/ui/README.md. A node with its own "timeline" gets it run on itself, paused
// at frame 0, under its own tag, for the game to find with getActionByTag(getTag()).
class LayoutNodeReader {
  public:
    explicit LayoutNodeReader(std::string& problem) : _problem(problem) {}

    // Null, with the problem noted, when the node or anything in it is malformed.
    Node* read(const rapidjson::Value& value, const std::string& where, int depth = 0);

  private:
    bool applyCommon(Node* node, LayoutFields& fields);
    bool readChildren(Node* node, LayoutFields& fields, int depth);
    bool readOwnTimeline(Node* node, LayoutFields& fields);

    std::string& _problem;
};

}  // namespace qz

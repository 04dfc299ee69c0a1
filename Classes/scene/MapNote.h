#pragma once

#include <string>

#include "engine/base/Types.h"

namespace qz {
class Node;
}  // namespace qz

// A line of text on a dark strip that rises a little over the map and fades away, telling the
// player why a tap did nothing ("Finish level 7 first"). A new note replaces the one showing.
class MapNote {
  public:
    static constexpr const char* kName = "map_note";

    // Centred at `at` in `parent`'s space, kept inside the 720 wide view.
    static qz::Node* show(qz::Node* parent, const std::string& text, const qz::Vec2& at);

    MapNote() = delete;
};

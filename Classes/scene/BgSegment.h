#pragma once

#include "core/List.h"

namespace qz {
class Node;
class Timeline;
}  // namespace qz

class LevelButton;

// One of the map's four recycled background pieces with its level buttons and decorations.
class BgSegment {
  public:
    // A decoration and its looping timeline (null when it has none).
    struct Animation {
        qz::Node* node;
        qz::Timeline* timeline;
    };

    // index 0-3 ("bg_map_ep1" ... "bg_map_ep4"); the buttons are the children of the node's
    // "level" child (or of the node itself), bottom to top.
    BgSegment(int index, qz::Node* node);
    ~BgSegment();
    BgSegment(const BgSegment&) = delete;
    BgSegment& operator=(const BgSegment&) = delete;

    // Relabels the buttons from firstLevel when it moved (always with force), and restarts the
    // decorations' timelines that have stopped.
    void refresh(bool force);
    // Moves a cloud of the map onto this piece, under its buttons so that it never hides one;
    // false when the buttons have no layer of their own to stay above it.
    bool takeCloud(qz::Node* cloud);

    int index;
    int shownFirstLevel = 0;
    int firstLevel = 0;
    qz::Node* node;
    // The "level" child holding the buttons; null when they are the node's own children.
    qz::Node* buttonLayer = nullptr;
    List<LevelButton*> buttons;
    List<Animation*> animations;
};

#pragma once

#include "level/LevelTarget.h"
#include "scene/Node.h"

namespace qz {
class ImageView;
class Text;
}  // namespace qz

// One target in the top bar or the intro panel: its picture, the count still to collect, and a
// tick once it is met.
class TargetNode : public qz::Node {
  public:
    // Auto-released.
    static TargetNode* createNode(const LevelTarget& levelTarget);

    TargetNode();
    ~TargetNode() override;
    bool init() override;

    void resetState();
    void updateTarget(int count);

    qz::ImageView* targetIcon = nullptr;
    qz::Text* totalLabel = nullptr;
    qz::ImageView* okMark = nullptr;
    LevelTarget target;
    int remaining = 0;
    bool done = false;
};

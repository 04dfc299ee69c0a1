#pragma once

#include "engine/scene/Node.h"
#include "level/LevelTarget.h"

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
    // The plate under the count, widened to it; goes with the count when the tick shows.
    qz::ImageView* totalPlate = nullptr;
    qz::ImageView* okMark = nullptr;
    LevelTarget target;
    int remaining = 0;
    bool done = false;

  private:
    void showCount(int count);

    // The plate's width in the layout, kept for short counts.
    float narrowestPlate = 0.f;
};

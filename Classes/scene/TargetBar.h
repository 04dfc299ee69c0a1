#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "level/Level.h"

namespace qz {
class ImageView;
class LoadingBar;
class Text;
}  // namespace qz

class TargetNode;

// The top of the game scene: moves or time left, the targets, the score and its star marks.
class TargetBar : public qz::Layer {
  public:
    // Made with new, so the caller holds its one reference.
    TargetBar();
    ~TargetBar() override;

    // Also writes the targets' screen positions into the level and puts the intro panel into
    // the game scene.
    bool initWithLevel(Level* shownLevel);

    void updateMoveTime();
    void updateMove();
    void updateTime();
    // Seconds as the clock reads them: 90 is "1:30".
    static std::string clockText(int seconds);
    void updateTarget(int index, int remaining);
    void updateScore(int score);
    void runStarEffect(qz::ImageView* image);

    Level* level = nullptr;
    qz::Text* stepLabel = nullptr;
    qz::LoadingBar* scoreBar = nullptr;
    qz::Text* scoreLabel = nullptr;
    qz::ImageView* starMarks[Level::kStarCount] = {};
    bool starReached[Level::kStarCount] = {};
    TargetNode* targetNodes[Level::kMaxTargets] = {};
};

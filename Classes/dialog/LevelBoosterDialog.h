#pragma once

#include "dialog/Popup.h"

class Level;

// Shows the level's pre-level boosters over the board for a moment, then closes itself.
class LevelBoosterDialog : public Popup {
  public:
    static LevelBoosterDialog* createWithLevel(Level* level, float stayTime);
    bool initWithLevel(Level* level, float stayTime);

    void onBeforeShow() override;
    qz::FiniteTimeAction* getDefaultShowAction() override;
    qz::FiniteTimeAction* getDefaultCloseAction() override;
    void onShow() override;
    void onTime(float dt);

    // Seconds on screen once it has appeared.
    float delay = 0.f;

  protected:
    LevelBoosterDialog() = default;
};

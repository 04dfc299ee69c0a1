#pragma once

#include <functional>

#include "dialog/Popup.h"

namespace qz {
class Button;
class Text;
}  // namespace qz

// The end of a lost level: level, score, a retry button and one back to the map. The game scene
// fills it and sets the callbacks.
class GameLoseDialog : public Popup {
  public:
    GameLoseDialog();
    ~GameLoseDialog() override;

    void setLevel(int level);
    void setScore(int score);

    qz::Button* closeButton = nullptr;
    qz::Button* playButton = nullptr;
    qz::Text* levelLabel = nullptr;
    qz::Text* scoreLabel = nullptr;

    // Run once the dialog has left the scene; no sound.
    std::function<void()> closeClicked;
    std::function<void()> playClicked;

  private:
    void leaveThen(const std::function<void()>& callback);
};

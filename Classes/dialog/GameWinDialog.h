#pragma once

#include <array>
#include <functional>
#include <string>

#include "dialog/Popup.h"

namespace qz {
class Button;
class ImageView;
class ParticleSystem;
class Text;
}  // namespace qz

// The end of a won level: level, score, best score, gold earned, the stars with fireworks, and
// buttons to the next level and back to the map. The game scene fills it and sets the callbacks.
class GameWinDialog : public Popup {
  public:
    GameWinDialog();
    ~GameWinDialog() override;

    // Reveals the first count stars one after another; three set off the fireworks.
    void setStar(int count);

    // "1,234,567"; the score texts of the result dialogs and the top bar read this way.
    static std::string formatThousands(int value);
    void setLevel(int level);
    void setScore(int score);
    void setBestScore(int best);
    // No best score yet: the best-score lines go and the score takes their room.
    void setFirstWin();
    // Below 1 the coin panel stays hidden; otherwise it rises in once the stars have landed.
    void setGold(int gold, int starCount);
    // The next-level button grows in after the stars, then pulses; playButtonShown runs then.
    void showPlayButton(int starCount);

    qz::Button* closeButton = nullptr;
    qz::Button* playButton = nullptr;
    qz::Text* levelLabel = nullptr;
    qz::Text* scoreTitle = nullptr;
    qz::Text* bestLabel = nullptr;
    qz::Text* bestTitle = nullptr;
    qz::Text* scoreLabel = nullptr;
    std::array<qz::ImageView*, 3> stars{};
    std::array<float, 3> starScales{};
    qz::Node* rootNode = nullptr;
    qz::ImageView* coinPanel = nullptr;
    qz::Text* coinLabel = nullptr;

    // Run after the button sound, once the dialog has left the scene.
    std::function<void()> closeClicked;
    std::function<void()> playClicked;
    // Run when the play button starts to pulse.
    std::function<void()> playButtonShown;

  private:
    // The layout's systems "Particle_1" to "Particle_5"; a layout without one bursts less.
    std::array<qz::ParticleSystem*, 5> fireworks{};

    void leaveThen(const std::function<void()>& callback);
};

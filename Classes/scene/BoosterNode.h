#pragma once

#include "core/GameTypes.h"

namespace qz {
class Button;
class ImageView;
class Node;
class Ref;
class Text;
}  // namespace qz

// The widgets of one booster button in the bottom bar, and whether its booster is armed.
class BoosterNode {
  public:
    BoosterNode(qz::Node* slot, BoosterType type);

    // Glow, pulse, a beating button and the line saying what to tap show exactly while armed.
    void setSelected(bool on);
    // The stock as the badge shows it (below 0 as 0); a grown stock shows what was gained.
    void setCount(int stock);

    // The click handler the game scene gives every booster button (the sender's tag is the
    // booster): no stock opens the purchase dialog, an armed button disarms, any other arms.
    static void onBoosterClicked(qz::Ref* sender);

    qz::Button* button = nullptr;
    qz::Text* countLabel = nullptr;
    qz::ImageView* clickLight = nullptr;
    qz::ImageView* waveEffect = nullptr;
    qz::Node* slot = nullptr;
    bool selected = false;
    BoosterType type;
    // What the badge shows; -1 before the first count.
    int shownCount = -1;
    // One line for the whole bar, made by the first button; it stands where the bar's level
    // line is, which gives way to it while a booster is armed.
    qz::Text* tipLabel = nullptr;

  private:
    void showTip(bool on);

    float buttonScale = 1.f;
    bool hidLevelLine = false;
};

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

    // Glow and pulse show exactly while armed.
    void setSelected(bool on);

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
};

#pragma once

#include "dialog/Popup.h"

namespace qz {
class Button;
class Node;
class Ref;
}  // namespace qz

class Level;

// The dialog a tap on an open level opens: its number and stars, its goals and moves or time, a
// line on what a level brings that is new, a gift of one or two free boosters for this attempt,
// and the play button that starts the level over the map.
class OpenLevelDialog : public Popup {
  public:
    // Null when the dialog cannot be built.
    static OpenLevelDialog* createWithLevel(Level* level);
    bool initWithLevel(Level* level);
    // Grants the boosters, shows their pictures and asks for an interstitial.
    void onClickGift(qz::Ref* sender);

    // Not owned: the level catalogue's current level.
    Level* level = nullptr;
    qz::Node* giftPanel = nullptr;
    qz::Node* rootNode = nullptr;
    qz::Button* giftButton = nullptr;

  protected:
    OpenLevelDialog() = default;

  private:
    // The level's goals as the top bar will show them, in a row.
    void showGoals();
};

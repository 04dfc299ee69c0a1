#pragma once

#include "dialog/Popup.h"

namespace qz {
class Node;
class Text;
}  // namespace qz

class GainLabel;

// Gold for adverts: 50 for a rewarded video watched to the end, 10 for an interstitial, each offer
// five times per local day.
class ShopDialog : public Popup {
  public:
    static constexpr int kOfferCount = 2;
    static constexpr int kOfferGold[kOfferCount] = {50, 10};

    // The shop that exists; the rewarded video's reward reaches it here. Null when none.
    static ShopDialog* _instance;

    static ShopDialog* create();
    ShopDialog();
    ~ShopDialog() override;
    bool init() override;

    void onClickBtnBuy(int gold, int offer);
    // The offer's uses left today, its button and its wobble.
    void resetShopState(int offer);
    // The reward of a finished video: 50 gold, stored, and every gold label on screen updated.
    void rewardedVideoFinish();

    qz::Node* shopRoot = nullptr;
    // The player's gold, where what an offer pays shows as it comes in.
    qz::Text* goldLabel = nullptr;

  private:
    // Stored, and every gold label on screen updated.
    void addGold(int amount);
    void showGold();

    // What the offers have paid since the shop opened, shown beside the gold.
    int gainedHere = 0;
    GainLabel* gainMark = nullptr;
};

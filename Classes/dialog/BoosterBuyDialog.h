#pragma once

#include "dialog/Popup.h"

namespace qz {
class ImageView;
class Text;
}  // namespace qz

// Sells three of one booster for gold.
class BoosterBuyDialog : public Popup {
  public:
    // The dialog that exists, for callers that change the gold; null when none.
    static BoosterBuyDialog* _instance;

    static BoosterBuyDialog* create();
    BoosterBuyDialog();
    ~BoosterBuyDialog() override;
    bool init() override;

    // A kind outside 0-4 keeps price 0 and the layout's picture.
    void initWithBoosterNumber(int kind);
    // Three of the kind for the price, or the shop when the gold is short.
    void onClickBuy();
    void updateCoin();

    int boosterType = 0;
    int price = 0;
    qz::Text* coinLabel = nullptr;
    qz::ImageView* boosterPicture = nullptr;
    qz::Text* feeLabel = nullptr;
    // "lbl_desc": what the booster on sale does.
    qz::Text* descriptionLabel = nullptr;

  private:
    void openShop();
};

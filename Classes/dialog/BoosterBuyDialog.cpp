/*
 * Offers one booster kind for gold and turns a tap on the buy button into a change of stock.
 * create() runs init(), which finds the layout's widgets; initWithBoosterNumber() has to follow,
 * because until then the kind and the price are both 0. A purchase checks for room, takes the
 * gold, adds the boosters and refreshes the game scene, in that order. Through the static
 * _instance, code that changes the gold can reach updateCoin() while the dialog exists.
 */
#include "dialog/BoosterBuyDialog.h"

#include <new>
#include <string>

#include "core/BoosterTips.h"
#include "core/GameTypes.h"
#include "data/GameData.h"
#include "dialog/ShopDialog.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FinishCreate.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "scene/GamePlayScene.h"

namespace {

constexpr const char* kLayout = "res/BoosterBuyDlg.csb";
constexpr int kBoostersPerPurchase = 3;
constexpr int kShopZOrder = 10;
constexpr float kCoinSlideDelay = 0.5f;
constexpr float kCoinSlideTime = 0.8f;

struct Offer {
    const char* picture;
    int price;
};

const Offer kOffers[kBoosterKinds] = {
    {"res/ui/Booster/boost_test_1.png", 38}, {"res/ui/Booster/boost_test_2.png", 38},
    {"res/ui/Booster/boost_test_3.png", 49}, {"res/ui/Booster/boost_test_4.png", 49},
    {"res/ui/Booster/boost_test_5.png", 98},
};

}  // namespace

BoosterBuyDialog* BoosterBuyDialog::_instance = nullptr;

BoosterBuyDialog* BoosterBuyDialog::create() {
    auto* dialog = new (std::nothrow) BoosterBuyDialog();
    return qz::finishCreate(dialog, dialog != nullptr && dialog->init());
}

BoosterBuyDialog::BoosterBuyDialog() {
    _instance = this;
}

BoosterBuyDialog::~BoosterBuyDialog() {
    // A newer dialog may already have put itself in _instance, and must stay reachable when this
    // older one goes.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool BoosterBuyDialog::init() {
    if (!initWithMask(true, kDialogMask)) {
        return false;
    }
    qz::Node* root = addLayout(kLayout);
    if (root == nullptr) {
        return false;
    }
    if (auto* closeButton = qz::Widget::seekByName<qz::Button>(root, "btn_close")) {
        closeButton->addClickEventListener([this](qz::Ref*) { close(nullptr); });
    }
    auto* buyButton = qz::Widget::seekByName<qz::Button>(root, "btn_buy");
    if (buyButton != nullptr) {
        buyButton->addClickEventListener([this](qz::Ref*) { onClickBuy(); });
    }
    feeLabel = qz::Widget::seekByName<qz::Text>(buyButton, "txt_fee");
    boosterPicture = qz::Widget::seekByName<qz::ImageView>(root, "img_boosterpic");
    descriptionLabel = qz::Widget::seekByName<qz::Text>(root, "lbl_desc");
    auto* coinButton = qz::Widget::seekByName<qz::Button>(root, "btn_coin");
    if (coinButton != nullptr) {
        coinButton->addClickEventListener([this](qz::Ref*) { openShop(); });
        const qz::Vec2 place = coinButton->getPosition();
        // The layout's place is read first, or the slide would end where it starts. A button 100
        // wide is put at x = -50, waits 0.5 s, then takes 0.8 s to reach its place.
        coinButton->setPositionX(-coinButton->getContentSize().width / 2.f);
        coinButton->runAction(qz::Sequence::create(qz::DelayTime::create(kCoinSlideDelay),
                                                   qz::MoveTo::create(kCoinSlideTime, place)));
    }
    coinLabel = qz::Widget::seekByName<qz::Text>(coinButton, "lbl_coin");
    updateCoin();
    return true;
}

// The kind is stored even when it is outside the tables, so that onClickBuy() can refuse it by the
// same range test that guards kOffers and gBoosterTips here.
void BoosterBuyDialog::initWithBoosterNumber(int kind) {
    boosterType = kind;
    if (kind >= 0 && kind < kBoosterKinds) {
        price = kOffers[kind].price;
        if (boosterPicture != nullptr) {
            boosterPicture->loadTexture(kOffers[kind].picture);
        }
        if (descriptionLabel != nullptr) {
            descriptionLabel->setString(gBoosterTips[kind]);
        }
    }
    if (feeLabel != nullptr) {
        feeLabel->setString(std::to_string(price));
    }
}

void BoosterBuyDialog::onClickBuy() {
    // A kind outside the table has nothing on sale.
    if (boosterType < 0 || boosterType >= kBoosterKinds) {
        return;
    }
    GameData* data = GameData::getInstance();
    // A full stock takes no more, so no gold is taken for it.
    if (!data->hasRoomFor(boosterType, kBoostersPerPurchase)) {
        close(nullptr);
        return;
    }
    // Payment comes before the boosters are added. When it fails the stock is untouched and this
    // dialog stays open, so the player can try again after visiting the shop.
    if (!data->spendGold(price)) {
        openShop();
        return;
    }
    data->addBoosters(boosterType, kBoostersPerPurchase);
    if (GamePlayScene::_instance != nullptr) {
        GamePlayScene::_instance->updateBoosterInfo();
    }
    close(nullptr);
}

void BoosterBuyDialog::openShop() {
    if (ShopDialog* shop = ShopDialog::create()) {
        shop->show(this, kShopZOrder);
    }
}

void BoosterBuyDialog::updateCoin() {
    // The label holds a copy of the gold at this moment, so whoever changes the gold has to call
    // this again.
    if (coinLabel != nullptr) {
        coinLabel->setString(std::to_string(GameData::getInstance()->gold));
    }
}

#include "dialog/BoosterBuyDialog.h"

#include <new>
#include <string>

#include "base/FinishCreate.h"
#include "core/GameTypes.h"
#include "data/GameData.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

constexpr const char* kLayout = "res/BoosterBuyDlg.csb";

struct Offer {
    const char* picture;
    int price;
};

const Offer kOffers[kBoosterKinds] = {
    {"res/ui/Booster/boost_test_1.png", 38}, {"res/ui/Booster/boost_test_2.png", 38},
    {"res/ui/Booster/boost_test_3.png", 49}, {"res/ui/Booster/boost_test_4.png", 49},
    {"res/ui/Booster/boost_test_5.png", 98},
};

template <class T>
T* widgetNamed(qz::Node* root, const char* name) {
    return dynamic_cast<T*>(qz::Widget::seekByName(root, name));
}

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
    if (auto* closeButton = widgetNamed<qz::Button>(root, "btn_close")) {
        closeButton->addClickEventListener([this](qz::Ref*) { close(nullptr); });
    }
    feeLabel = widgetNamed<qz::Text>(widgetNamed<qz::Button>(root, "btn_buy"), "txt_fee");
    boosterPicture = widgetNamed<qz::ImageView>(root, "img_boosterpic");
    coinLabel = widgetNamed<qz::Text>(widgetNamed<qz::Button>(root, "btn_coin"), "lbl_coin");
    updateCoin();
    return true;
}

void BoosterBuyDialog::initWithBoosterNumber(int kind) {
    boosterType = kind;
    if (kind >= 0 && kind < kBoosterKinds) {
        price = kOffers[kind].price;
        if (boosterPicture != nullptr) {
            boosterPicture->loadTexture(kOffers[kind].picture);
        }
    }
    if (feeLabel != nullptr) {
        feeLabel->setString(std::to_string(price));
    }
}

void BoosterBuyDialog::updateCoin() {
    if (coinLabel != nullptr) {
        coinLabel->setString(std::to_string(GameData::getInstance()->gold));
    }
}

/*
 * Gives gold for adverts, with a daily allowance per offer kept in GameData. init fills one panel
 * per offer and wires its button to onClickBtnBuy, which checks the allowance, starts the advert
 * and counts the use. The interstitial pays in that same call, while the video pays later through
 * rewardedVideoFinish, reached by way of _instance. Both end in addGold, which stores the gold
 * before it refreshes the labels.
 */
#include "dialog/ShopDialog.h"

#include <new>
#include <string>
#include <vector>

#include "core/Math.h"
#include "data/GameData.h"
#include "dialog/BoosterBuyDialog.h"
#include "dialog/MessageDialog.h"
#include "effects/GainLabel.h"
#include "engine/actions/Action.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FinishCreate.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/AdsControl.h"
#include "platform/VemoBridge.h"
#include "scene/LevelSelectScene.h"

namespace {

constexpr const char* kLayout = "res/ShopDlg.csb";
constexpr int kVideoOffer = 0;
constexpr int kMessageZOrder = 2;
constexpr float kWobblePause = 0.5f;
// The random part of the pause, so that the two badges do not wobble in step.
constexpr int kPauseSteps = 4096;
constexpr const char* kErrorTitle = "Error";
constexpr const char* kAllowanceUsed = "Today you can not click on ads to get diamonds.";
constexpr const char* kAdsNotReady = "Ads not ready!";

struct Squash {
    float duration;
    float scaleX;
    float scaleY;
};

// Each pair of scales adds up to 2, so the badge widens as it flattens, and the swing shrinks from
// 0.2 to nothing. The last step is back at 1, so the next round starts from rest; one round lasts
// 0.94 seconds.
const Squash kWobble[] = {
    {0.08f, 1.2f, 0.8f}, {0.08f, 0.8f, 1.2f}, {0.1f, 1.15f, 0.85f},  {0.1f, 0.9f, 1.1f},
    {0.13f, 1.1f, 0.9f}, {0.13f, 0.9f, 1.1f}, {0.16f, 1.05f, 0.95f}, {0.16f, 1.0f, 1.0f},
};

std::string panelName(int offer) {
    return "ad_panel" + std::to_string(offer + 1);
}

// The pause is drawn once per call and then repeats: a draw of 2048 gives 0.5 + 0.5 = 1 second
// before each round of squashes.
qz::Action* wobble() {
    const float fraction =
        static_cast<float>(Math::random(kPauseSteps)) / static_cast<float>(kPauseSteps);
    std::vector<qz::FiniteTimeAction*> steps = {qz::DelayTime::create(kWobblePause + fraction)};
    for (const Squash& squash : kWobble) {
        steps.push_back(qz::ScaleTo::create(squash.duration, squash.scaleX, squash.scaleY));
    }
    return qz::RepeatForever::create(qz::Sequence::create(steps));
}

}  // namespace

ShopDialog* ShopDialog::_instance = nullptr;

ShopDialog* ShopDialog::create() {
    auto* dialog = new (std::nothrow) ShopDialog();
    return qz::finishCreate(dialog, dialog != nullptr && dialog->init());
}

ShopDialog::ShopDialog() {
    _instance = this;
}

ShopDialog::~ShopDialog() {
    // A newer shop may have taken the pointer already, and it must stay reachable when the older
    // one goes.
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool ShopDialog::init() {
    if (!initWithMask(true, kDialogMask)) {
        return false;
    }
    shopRoot = addLayout(kLayout);
    if (shopRoot == nullptr) {
        return false;
    }
    if (auto* closeButton = dynamic_cast<qz::Button*>(shopRoot->getChildByName("btn_close"))) {
        closeButton->addClickEventListener([this](qz::Ref*) { close(nullptr); });
    }
    if (qz::Node* plate = shopRoot->getChildByName("ig_gold")) {
        goldLabel = dynamic_cast<qz::Text*>(plate->getChildByName("lbl_gold"));
    }
    showGold();
    for (int offer = 0; offer < kOfferCount; ++offer) {
        qz::Node* panel = shopRoot->getChildByName(panelName(offer));
        // A layout without this panel just goes without the offer; unlike requireWidget, these
        // lookups do not fail the dialog.
        if (panel == nullptr) {
            continue;
        }
        const int gold = kOfferGold[offer];
        if (auto* coinLabel = dynamic_cast<qz::Text*>(panel->getChildByName("lbl_coin"))) {
            coinLabel->setString(std::to_string(gold));
        }
        if (auto* button = dynamic_cast<qz::Button*>(panel->getChildByName("btn_playads"))) {
            button->setTag(offer + 1);
            button->addClickEventListener(
                [this, gold, offer](qz::Ref*) { onClickBtnBuy(gold, offer); });
        }
        resetShopState(offer);
    }
    return true;
}

void ShopDialog::onClickBtnBuy(int gold, int offer) {
    MessageDialog* message = MessageDialog::create();
    auto report = [this, message](const char* text) {
        if (message != nullptr) {
            message->setTitle(kErrorTitle);
            message->setMessage(text);
            message->show(this, kMessageZOrder);
        }
    };
    GameData* data = GameData::getInstance();
    // Asked again here because the button reflects only the count as of the last resetShopState.
    if (data->getTodayAvailableAds(offer) <= 0) {
        report(kAllowanceUsed);
        return;
    }
    if (offer == kVideoOffer) {
        if (VemoBridge::hasRewardVideoAds()) {
            VemoBridge::showRewardVideoAds();
            // Counted as the video starts, with no gold yet: the 50 arrive through
            // rewardedVideoFinish.
            data->setTodayAdsClick(offer);
        } else {
            report(kAdsNotReady);
        }
    } else if (VemoBridge::hasInterstitialAd()) {
        AdsControl::delayFullAds(0.f, 0);
        data->setTodayAdsClick(offer);
        addGold(gold);
    } else {
        report(kAdsNotReady);
    }
    resetShopState(offer);
}

void ShopDialog::resetShopState(int offer) {
    qz::Node* panel = shopRoot->getChildByName(panelName(offer));
    auto* button = panel != nullptr
                       ? dynamic_cast<qz::Button*>(panel->getChildByName("btn_playads"))
                       : nullptr;
    if (button == nullptr) {
        return;
    }
    const int left = GameData::getInstance()->getTodayAvailableAds(offer);
    qz::Node* badge = button->getChildByName("image_total");
    if (badge != nullptr) {
        if (auto* total = dynamic_cast<qz::Text*>(badge->getChildByName("lbl_total"))) {
            total->setString(std::to_string(left));
        }
        // Ends the wobble of the previous call, or two would pull at the scale together. The
        // wobble scales to fixed values, so a new one brings a badge stopped halfway back to 1.
        badge->stopAllActions();
    }
    button->setEnabled(left >= 1);
    if (left >= 1 && badge != nullptr) {
        badge->runAction(wobble());
    }
}

void ShopDialog::rewardedVideoFinish() {
    addGold(kOfferGold[kVideoOffer]);
}

void ShopDialog::addGold(int amount) {
    GameData* data = GameData::getInstance();
    // The total has to change first, as showGold below reads it back from GameData.
    data->addGold(amount);
    if (LevelSelectScene::_instance != nullptr) {
        LevelSelectScene::_instance->setGoldLabel();
    }
    if (BoosterBuyDialog::_instance != nullptr) {
        BoosterBuyDialog::_instance->updateCoin();
    }
    showGold();
    // It stays until the shop closes: an advert may cover the shop while the gold comes in.
    gainedHere += amount;
    // The mark shows a running sum, so the old one is replaced: after a video and an interstitial
    // it reads +60, not +10.
    if (gainMark != nullptr) {
        gainMark->removeFromParent();
    }
    gainMark =
        GainLabel::markOn(goldLabel != nullptr ? goldLabel->getParent() : nullptr, gainedHere);
}

void ShopDialog::showGold() {
    if (goldLabel != nullptr) {
        goldLabel->setString(std::to_string(GameData::getInstance()->gold));
    }
}

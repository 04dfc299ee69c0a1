/*
 * Checks how the shop's two advert offers count down their daily allowance, pay gold and report a
 * refusal. Each test opens the shop on a fresh layer with the clock held at a fixed noon, taps an
 * offer by its index and reads the result from the badge, the gold in memory, the stored gold and
 * the recorded host calls. The two offers pay at different moments: an interstitial pays during
 * the tap, a video when RewardedVideoFinish() is called while the shop still exists.
 */
#include "dialog/ShopDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backend/headless/HeadlessRunner.h"
#include "data/GameData.h"
#include "dialog/MessageDialog.h"
#include "effects/GainLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/RewardedVideo.h"
#include "support/GameWorldTest.h"

namespace {

// Noon of a local day, so that a day later is another day in any time zone.
constexpr int64_t kNoon = 1767268800;
constexpr int64_t kDay = 24 * 60 * 60;
// Offer indices count from zero while the panels count from one, so offer 0 sits in ad_panel1 and
// offer 1 in ad_panel2. The same index picks the entry in ShopDialog::kOfferGold.
constexpr int kVideo = 0;
constexpr int kInterstitial = 1;
// Uses per offer and per day; the two offers do not share them.
constexpr int kAllowance = 5;
// The two texts are compared in full after an "Error: " title, so they must match the dialog's
// wording to the letter.
const char* const kNotReady = "Ads not ready!";
const char* const kAllowanceUsed = "Today you can not click on ads to get diamonds.";

class ShopDialogTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        // The clock is fixed before a shop opens because the allowance is counted by day; a real
        // midnight during a run would otherwise refill it.
        qz::Clock::setNowForTesting(kNoon);
        layer = runLayer();
    }

    // As the map opens it, on screen once the slide has run.
    ShopDialog* openShop() {
        // The shop takes taps at its final place, so the slide has to end before the pointer is
        // handed to a test.
        ShopDialog* shop = ShopDialog::create();
        shop->show(layer, 2);
        runner->runFor(0.2f);
        return shop;
    }

    static qz::Button* offerButton(ShopDialog* shop, int offer) {
        qz::Node* panel = shop->shopRoot->getChildByName("ad_panel" + std::to_string(offer + 1));
        return dynamic_cast<qz::Button*>(panel->getChildByName("btn_playads"));
    }

    // The remaining count is read as the player sees it, from the label on the badge inside the
    // offer's button, and not from GameData.
    static std::string usesLeft(ShopDialog* shop, int offer) {
        qz::Node* badge = offerButton(shop, offer)->getChildByName("image_total");
        return dynamic_cast<qz::Text*>(badge->getChildByName("lbl_total"))->getString();
    }

    // The message the shop shows, as "title: text"; "" when none.
    static std::string message(ShopDialog* shop) {
        // Looks at the shop's direct children and returns the first message box found; a box
        // nested deeper would not be seen.
        for (qz::Node* child : shop->getChildren()) {
            if (auto* box = dynamic_cast<MessageDialog*>(child)) {
                return box->titleLabel->getString() + ": " + box->infoLabel->getString();
            }
        }
        return "";
    }

    // The default of -1 tells a key that was never written from a stored balance of 0.
    int storedGold() const { return qz::UserDefault::getInstance()->getIntegerForKey("gold", -1); }

    qz::Layer* layer = nullptr;
};

TEST_F(ShopDialogTest, FiveVideosADayTurnTheVideoOfferOffUntilTheNextDay) {
    ShopDialog* shop = openShop();
    // The badge is read before each tap, so it must show 5, 4, 3, 2, 1 in turn. No video is
    // finished here, which shows that starting one is enough to use up a turn.
    for (int left = kAllowance; left > 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(usesLeft(shop, kVideo), std::to_string(left));
        EXPECT_TRUE(offerButton(shop, kVideo)->isEnabled());
        tap(offerButton(shop, kVideo));
    }
    EXPECT_EQ(host->timesCalled("showRewardVideoAds"), kAllowance);
    EXPECT_EQ(usesLeft(shop, kVideo), "0");
    EXPECT_FALSE(offerButton(shop, kVideo)->isEnabled());
    qz::Node* badge = offerButton(shop, kVideo)->getChildByName("image_total");
    // With nothing left to offer, the badge must not be animated either.
    EXPECT_EQ(badge->getNumberOfRunningActions(), 0);
    // The disabled button swallows the tap: the host count stays at five and no message appears.
    tap(offerButton(shop, kVideo));
    EXPECT_EQ(host->timesCalled("showRewardVideoAds"), kAllowance);
    EXPECT_EQ(message(shop), "");
    // The interstitial offer has its own five.
    EXPECT_EQ(usesLeft(shop, kInterstitial), "5");
    EXPECT_TRUE(offerButton(shop, kInterstitial)->isEnabled());
    shop->close();
    runner->runFor(0.2f);

    // The day changes while the shop is closed; the fresh shop has to take its count from the new
    // date.
    qz::Clock::setNowForTesting(kNoon + kDay);
    shop = openShop();
    EXPECT_EQ(usesLeft(shop, kVideo), "5");
    EXPECT_TRUE(offerButton(shop, kVideo)->isEnabled());
}

TEST_F(ShopDialogTest, AVideoUsesOneWhenItStartsAndPaysOnlyWhenWatchedToTheEnd) {
    ShopDialog* shop = openShop();
    tap(offerButton(shop, kVideo));
    // Abandoned: the host never reports the end.
    runner->runFor(1.f);
    EXPECT_EQ(usesLeft(shop, kVideo), "4");
    EXPECT_EQ(GameData::getInstance()->gold, 0);
    tap(offerButton(shop, kVideo));
    // Two videos were started but one end is reported, so a single payment of 50 arrives while the
    // badge has dropped by two.
    RewardedVideoFinish();
    EXPECT_EQ(usesLeft(shop, kVideo), "3");
    EXPECT_EQ(GameData::getInstance()->gold, 50);
    EXPECT_EQ(storedGold(), 50);
    shop->close();
    runner->runFor(0.2f);
    // Clearing the pool lets the closed shop be destroyed; the assertion after it makes sure the
    // late report really finds no shop.
    qz::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(ShopDialog::_instance, nullptr);
    // An end reported after the shop has gone pays nothing, so gold stays at 50.
    RewardedVideoFinish();
    EXPECT_EQ(GameData::getInstance()->gold, 50);
}

TEST_F(ShopDialogTest, AnInterstitialPaysTenAtOnce) {
    ShopDialog* shop = openShop();
    tap(offerButton(shop, kInterstitial));
    // The recorder's text includes the arguments, so this checks the values passed as well as the
    // call.
    EXPECT_EQ(host->timesCalled("delayShowInterstitial 0.0 0"), 1);
    EXPECT_EQ(GameData::getInstance()->gold, 10);
    EXPECT_EQ(storedGold(), 10);
    EXPECT_EQ(usesLeft(shop, kInterstitial), "4");
    EXPECT_EQ(usesLeft(shop, kVideo), "5");
}

TEST_F(ShopDialogTest, TheShopsGoldCounterShowsWhatTheOffersPaidWhileItIsOpen) {
    // Set before opening, so the counter has to start from the existing balance and not from zero.
    GameData::getInstance()->gold = 7;
    ShopDialog* shop = openShop();
    // Gives the text of the gain mark on the gold plate, or an empty string while no mark is
    // there.
    auto gained = [shop]() -> std::string {
        qz::Node* plate = shop->shopRoot->getChildByName("ig_gold");
        auto* mark = dynamic_cast<GainLabel*>(plate->getChildByName(GainLabel::kName));
        return mark != nullptr ? mark->label->getString() : "";
    };
    EXPECT_EQ(shop->goldLabel->getString(), "7");
    EXPECT_EQ(gained(), "");
    tap(offerButton(shop, kInterstitial));
    EXPECT_EQ(shop->goldLabel->getString(), "17");
    EXPECT_EQ(gained(), "+10");
    tap(offerButton(shop, kVideo));
    RewardedVideoFinish();
    // Still there once the advert that covered the shop has gone.
    runner->runFor(5.f);
    // 7 + 10 + 50 gives 67 on the counter, while the mark adds up the two payments to +60 instead
    // of showing the last one.
    EXPECT_EQ(shop->goldLabel->getString(), "67");
    EXPECT_EQ(gained(), "+60");
}

TEST_F(ShopDialogTest, NoAdvertReadyIsReportedAndCostsNothing) {
    // From here the host answers false, which the shop must report as no advert being ready.
    host->setAnswer(false);
    for (int offer : {kVideo, kInterstitial}) {
        SCOPED_TRACE(offer);
        ShopDialog* shop = openShop();
        tap(offerButton(shop, offer));
        runner->runFor(0.2f);
        EXPECT_EQ(message(shop), std::string("Error: ") + kNotReady);
        EXPECT_EQ(usesLeft(shop, offer), "5");
        EXPECT_EQ(GameData::getInstance()->gold, 0);
        shop->close();
        runner->runFor(0.2f);
    }
    // The offers stop at the readiness answer, so neither advert was asked to show.
    EXPECT_EQ(host->timesCalled("showRewardVideoAds"), 0);
    EXPECT_EQ(host->timesCalled("delayShowInterstitial 0.0 0"), 0);
}

TEST_F(ShopDialogTest, ATapAfterTheAllowanceIsUsedIsRefused) {
    for (int offer : {kVideo, kInterstitial}) {
        SCOPED_TRACE(offer);
        // Uses up the allowance through GameData directly, so the shop already opens with the
        // offer spent.
        for (int i = 0; i < kAllowance; ++i) {
            GameData::getInstance()->setTodayAdsClick(offer);
        }
        ShopDialog* shop = openShop();
        EXPECT_FALSE(offerButton(shop, offer)->isEnabled());
        // A tap that arrives all the same.
        shop->onClickBtnBuy(ShopDialog::kOfferGold[offer], offer);
        EXPECT_EQ(message(shop), std::string("Error: ") + kAllowanceUsed);
        EXPECT_EQ(GameData::getInstance()->gold, 0);
        shop->close();
        runner->runFor(0.2f);
    }
    // The refusal comes before the host is asked anything, even whether an advert is ready.
    EXPECT_TRUE(host->calls().empty());
}

}  // namespace

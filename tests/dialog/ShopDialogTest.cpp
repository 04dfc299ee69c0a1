#include "dialog/ShopDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/HeadlessRunner.h"
#include "base/AutoreleasePool.h"
#include "core/Director.h"
#include "data/GameData.h"
#include "dialog/MessageDialog.h"
#include "platform/Clock.h"
#include "platform/FileUtils.h"
#include "platform/HostMethods.h"
#include "platform/RewardedVideo.h"
#include "platform/UserDefault.h"
#include "scene/Layer.h"
#include "scene/Scene.h"
#include "support/TempStore.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace {

// Noon of a local day, so that a day later is another day in any time zone.
constexpr int64_t kNoon = 1767268800;
constexpr int64_t kDay = 24 * 60 * 60;
constexpr int kVideo = 0;
constexpr int kInterstitial = 1;
constexpr int kAllowance = 5;
const char* const kNotReady = "Ads not ready!";
const char* const kAllowanceUsed = "Today you can not click on ads to get diamonds.";

// Writes down the host calls, as "method a b"; its adverts are ready or not as told.
class AdvertHost : public qz::HostMethods {
  public:
    AdvertHost(std::vector<std::string>* calls, const bool* ready) : _calls(calls), _ready(ready) {}
    bool callVoid(const char*, const char* method) override { return note(method); }
    bool callBool(const char*, const char* method, bool* result) override {
        *result = *_ready;
        return note(method);
    }
    bool callVoidFloatInt(const char*, const char* method, float f, int i) override {
        char text[64];
        std::snprintf(text, sizeof text, "%s %.1f %d", method, f, i);
        return note(text);
    }
    bool callVoidIntInt(const char*, const char* method, int, int) override { return note(method); }

  private:
    bool note(const std::string& call) {
        _calls->push_back(call);
        return true;
    }
    std::vector<std::string>* _calls;
    const bool* _ready;
};

class ShopDialogTest : public TempStoreTest {
  protected:
    void SetUp() override {
        TempStoreTest::SetUp();
        qz::FileUtils::getInstance()->setSearchPaths(
            {QZ_RESOURCE_DIR, QZ_RESOURCE_DIR "/res", QZ_ASSET_DIR, QZ_ASSET_DIR "/res"});
        qz::Director::getInstance()->setDesignResolutionSize(720, 1200);
        qz::Clock::setNowForTesting(kNoon);
        qz::HostMethods::install(std::make_unique<AdvertHost>(&hostCalls, &adsReady));
        runner = std::make_unique<qz::HeadlessRunner>();
        layer = qz::Layer::create();
        qz::Scene* scene = qz::Scene::create();
        scene->addChild(layer);
        runner->runScene(scene);
    }

    void TearDown() override {
        runner.reset();
        qz::AutoreleasePool::getInstance()->clear();
        qz::HostMethods::install(nullptr);
        TempStoreTest::TearDown();
    }

    // As the map opens it, on screen once the slide has run.
    ShopDialog* openShop() {
        ShopDialog* shop = ShopDialog::create();
        shop->show(layer, 2);
        runner->runFor(0.2f);
        return shop;
    }

    static qz::Button* offerButton(ShopDialog* shop, int offer) {
        qz::Node* panel = shop->shopRoot->getChildByName("ad_panel" + std::to_string(offer + 1));
        return dynamic_cast<qz::Button*>(panel->getChildByName("btn_playads"));
    }

    static std::string usesLeft(ShopDialog* shop, int offer) {
        qz::Node* badge = offerButton(shop, offer)->getChildByName("image_total");
        return dynamic_cast<qz::Text*>(badge->getChildByName("lbl_total"))->getString();
    }

    void tap(const qz::Node* node) {
        const qz::Size size = node->getContentSize();
        runner->tap(node->convertToWorldSpace(qz::Vec2(size.width / 2.f, size.height / 2.f)));
    }

    // The message the shop shows, as "title: text"; "" when none.
    static std::string message(ShopDialog* shop) {
        for (qz::Node* child : shop->getChildren()) {
            if (auto* box = dynamic_cast<MessageDialog*>(child)) {
                return box->titleLabel->getString() + ": " + box->infoLabel->getString();
            }
        }
        return "";
    }

    int storedGold() const { return qz::UserDefault::getInstance()->getIntegerForKey("gold", -1); }

    int calls(const std::string& call) const {
        int n = 0;
        for (const std::string& made : hostCalls) {
            n += made == call ? 1 : 0;
        }
        return n;
    }

    std::unique_ptr<qz::HeadlessRunner> runner;
    qz::Layer* layer = nullptr;
    std::vector<std::string> hostCalls;
    bool adsReady = true;
};

TEST_F(ShopDialogTest, FiveVideosADayTurnTheVideoOfferOffUntilTheNextDay) {
    ShopDialog* shop = openShop();
    for (int left = kAllowance; left > 0; --left) {
        SCOPED_TRACE(left);
        EXPECT_EQ(usesLeft(shop, kVideo), std::to_string(left));
        EXPECT_TRUE(offerButton(shop, kVideo)->isEnabled());
        tap(offerButton(shop, kVideo));
    }
    EXPECT_EQ(calls("showRewardVideoAds"), kAllowance);
    EXPECT_EQ(usesLeft(shop, kVideo), "0");
    EXPECT_FALSE(offerButton(shop, kVideo)->isEnabled());
    qz::Node* badge = offerButton(shop, kVideo)->getChildByName("image_total");
    EXPECT_EQ(badge->getNumberOfRunningActions(), 0);
    tap(offerButton(shop, kVideo));
    EXPECT_EQ(calls("showRewardVideoAds"), kAllowance);
    EXPECT_EQ(message(shop), "");
    // The interstitial offer has its own five.
    EXPECT_EQ(usesLeft(shop, kInterstitial), "5");
    EXPECT_TRUE(offerButton(shop, kInterstitial)->isEnabled());
    shop->close();
    runner->runFor(0.2f);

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
    RewardedVideoFinish();
    EXPECT_EQ(usesLeft(shop, kVideo), "3");
    EXPECT_EQ(GameData::getInstance()->gold, 50);
    EXPECT_EQ(storedGold(), 50);
    shop->close();
    runner->runFor(0.2f);
    qz::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(ShopDialog::_instance, nullptr);
    RewardedVideoFinish();
    EXPECT_EQ(GameData::getInstance()->gold, 50);
}

TEST_F(ShopDialogTest, AnInterstitialPaysTenAtOnce) {
    ShopDialog* shop = openShop();
    tap(offerButton(shop, kInterstitial));
    EXPECT_EQ(calls("delayShowInterstitial 0.0 0"), 1);
    EXPECT_EQ(GameData::getInstance()->gold, 10);
    EXPECT_EQ(storedGold(), 10);
    EXPECT_EQ(usesLeft(shop, kInterstitial), "4");
    EXPECT_EQ(usesLeft(shop, kVideo), "5");
}

TEST_F(ShopDialogTest, NoAdvertReadyIsReportedAndCostsNothing) {
    adsReady = false;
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
    EXPECT_EQ(calls("showRewardVideoAds"), 0);
    EXPECT_EQ(calls("delayShowInterstitial 0.0 0"), 0);
}

TEST_F(ShopDialogTest, ATapAfterTheAllowanceIsUsedIsRefused) {
    for (int offer : {kVideo, kInterstitial}) {
        SCOPED_TRACE(offer);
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
    EXPECT_TRUE(hostCalls.empty());
}

}  // namespace

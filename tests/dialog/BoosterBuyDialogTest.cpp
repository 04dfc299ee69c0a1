/*
 * Drives the booster purchase dialog through taps in a headless game world and checks the gold,
 * the stock, the labels and the shop that opens on top of it. A test sets the wallet in GameData,
 * calls open(), which also waits out the entry slide, taps a widget found by its layout name, then
 * runs the clock again before looking. Much of the state sits in singletons (GameData and the two
 * _instance pointers), so what one round leaves behind is still there in the next.
 */
#include "dialog/BoosterBuyDialog.h"

#include <gtest/gtest.h>

#include "backend/headless/HeadlessRunner.h"
#include "data/GameData.h"
#include "dialog/ShopDialog.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/GameWorldTest.h"

namespace {

constexpr float kSlide = 0.2f;
constexpr float kCoinArrives = 1.4f;

class BoosterBuyDialogTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        layer = runLayer();
    }

    // As the game scene opens it for a booster without stock.
    BoosterBuyDialog* open(int kind) {
        BoosterBuyDialog* dialog = BoosterBuyDialog::create();
        dialog->initWithBoosterNumber(kind);
        dialog->show(layer, 4);
        runner->runFor(kSlide);
        return dialog;
    }

    static qz::Node* widget(qz::Node* root, const char* name) {
        return qz::Widget::seekByName(root, name);
    }

    // Having a parent is the whole condition, so a hidden or moved node still counts. The caller
    // must retain a node that closing could free.
    bool onScreen(const qz::Node* node) const { return node->getParent() != nullptr; }

    qz::Layer* layer = nullptr;
};

TEST_F(BoosterBuyDialogTest, APurchaseTakesThePriceOrOpensTheShopWhenGoldIsShort) {
    struct Case {
        int gold;
        bool bought;
    };
    // The price is 38: with exactly 38 gold the purchase leaves 38 - 38 = 0, while 37 is one short
    // and must stay 37.
    for (const Case& c : {Case{38, true}, Case{37, false}}) {
        SCOPED_TRACE(c.gold);
        GameData::getInstance()->gold = c.gold;
        // Read afresh in each round, because the successful first round has already raised it by
        // 3.
        const int stock = GameData::getInstance()->boosterCount[0];
        BoosterBuyDialog* dialog = open(0);
        // A successful purchase takes the dialog out of the scene, and onScreen() still has to
        // read it after that.
        dialog->retain();
        tap(widget(dialog, "btn_buy"));
        runner->runFor(kSlide);
        EXPECT_EQ(onScreen(dialog), !c.bought);
        ASSERT_EQ(ShopDialog::_instance != nullptr, !c.bought);
        if (!c.bought) {
            EXPECT_EQ(ShopDialog::_instance->getParent(), dialog);
            EXPECT_EQ(ShopDialog::_instance->getLocalZOrder(), 10);
            dialog->close();
            runner->runFor(kSlide);
        }
        dialog->release();
        qz::AutoreleasePool::getInstance()->clear();
        EXPECT_EQ(GameData::getInstance()->gold, c.bought ? 0 : c.gold);
        EXPECT_EQ(GameData::getInstance()->boosterCount[0], c.bought ? stock + 3 : stock);
        if (c.bought) {
            // The purchase must outlast a restart, so both values are fetched again through
            // getInstance().
            restart();
            EXPECT_EQ(GameData::getInstance()->gold, 0);
            EXPECT_EQ(GameData::getInstance()->boosterCount[0], stock + 3);
        }
    }
}

TEST_F(BoosterBuyDialogTest, AStockWithNoRoomForThreeMoreTakesNoGold) {
    GameData* data = GameData::getInstance();
    data->gold = 100;
    // Three more would make kMaxBoosters + 1. Gold of 100 covers the price of 38, so money cannot
    // be the reason for the refusal and the shop must stay shut as well.
    data->boosterCount[0] = GameData::kMaxBoosters - 2;
    tap(widget(open(0), "btn_buy"));
    runner->runFor(kSlide);
    EXPECT_EQ(ShopDialog::_instance, nullptr);
    EXPECT_EQ(data->gold, 100);
    EXPECT_EQ(data->boosterCount[0], GameData::kMaxBoosters - 2);
}

TEST_F(BoosterBuyDialogTest, TheGoldButtonSlidesInAndItsShopPaysIntoTheDialogsLabel) {
    BoosterBuyDialog* dialog = open(2);
    qz::Node* coinButton = widget(dialog, "btn_coin");
    // The button starts half its own width to the left of its parent's origin and still waits
    // there when the dialog's slide is over.
    EXPECT_FLOAT_EQ(coinButton->getPositionX(), -coinButton->getContentSize().width / 2.f);
    runner->runFor(kCoinArrives);
    // A second, untouched copy of the layout supplies the resting place, so no coordinates are
    // written into the test.
    qz::Node* layout = qz::LayoutLoader::createNode("res/BoosterBuyDlg.csb");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(coinButton->getPosition(), widget(layout, "btn_coin")->getPosition());

    tap(coinButton);
    runner->runFor(kSlide);
    ShopDialog* shop = ShopDialog::_instance;
    ASSERT_NE(shop, nullptr);
    qz::Node* interstitial = widget(shop->shopRoot->getChildByName("ad_panel2"), "btn_playads");
    tap(interstitial);
    shop->close();
    runner->runFor(kSlide);
    // This label belongs to the buying dialog, not to the shop, so it must follow gold gained
    // while the shop covered it.
    EXPECT_EQ(dialog->coinLabel->getString(), "10");
    EXPECT_TRUE(onScreen(dialog));
}

TEST_F(BoosterBuyDialogTest, EachBoosterOnSaleSaysWhatItDoes) {
    const char* const lines[] = {
        "Tap a candy to clear its row",
        "Tap a candy to clear its column",
        "Tap a candy to clear its row and column",
        "Tap a candy to clear the square around it",
        "Tap a candy to clear its colour",
    };
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        BoosterBuyDialog* dialog = open(kind);
        // Comparing pointers proves that the member is the widget from the layout, not a second
        // label with the same text.
        EXPECT_EQ(widget(dialog, "lbl_desc"), dialog->descriptionLabel);
        EXPECT_EQ(dialog->descriptionLabel->getString(), lines[kind]);
        dialog->close();
        runner->runFor(kSlide);
    }
}

TEST_F(BoosterBuyDialogTest, TheBackKeyClosesOnlyTheShopOverIt) {
    GameData::getInstance()->gold = 0;
    BoosterBuyDialog* dialog = open(4);
    tap(widget(dialog, "btn_buy"));
    runner->runFor(kSlide);
    ASSERT_NE(ShopDialog::_instance, nullptr);
    runner->pressBack();
    runner->runFor(kSlide);
    // Emptied before _instance is read, so that a dialog kept alive by the pool alone does not
    // pass for an open one.
    qz::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(ShopDialog::_instance, nullptr);
    EXPECT_TRUE(onScreen(dialog));
    runner->pressBack();
    runner->runFor(kSlide);
    qz::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(BoosterBuyDialog::_instance, nullptr);
}

}  // namespace

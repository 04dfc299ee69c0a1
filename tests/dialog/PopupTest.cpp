/*
 * Checks the base popup on its own: its mask, its slide in and out, and how it keeps keys and
 * touches from what lies beneath. Popups are opened as children of a layer that counts input, so a
 * count of zero proves that the popup swallowed it and a later count of one proves that input
 * flows again. Positions are checked halfway and at the end of each slide by stepping the runner
 * by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "dialog/Popup.h"
#include "engine/RenderTestSupport.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace qz {
namespace {

// Passed as the alpha of the mask colour and expected back as the mask's opacity.
constexpr int kBlack180 = 180;

// A running scene whose bottom layer counts the touches and key releases that reach it.
class PopupTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
        Scene* scene = Scene::create();
        beneath = Layer::create();
        scene->addChild(beneath);
        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBeneath;
            return true;
        };
        // Scene graph priority offers a touch to nodes drawn on top first, so the popup gets its
        // chance before this layer.
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, beneath);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode, Event*) { ++keysBeneath; };
        beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, beneath);
        runner.runScene(scene);
        height = Director::getInstance()->getVisibleSize().height;
        // The slide is measured against this height. If it were zero, the start and the end of the
        // slide would be the same point.
        ASSERT_GT(height, 0.f);
    }

    Popup* open(int zOrder) {
        Popup* popup = Popup::createWithMask(true, Color4B(0, 0, 0, kBlack180));
        popup->show(beneath, zOrder);
        // Kept past closing, to look at it afterwards.
        popup->retain();
        opened.push_back(popup);
        return popup;
    }

    // Gives back the reference that open() took for each popup, before the base fixture shuts
    // down.
    void TearDown() override {
        for (Popup* popup : opened) {
            popup->release();
        }
        RenderFixture::TearDown();
    }

    std::vector<Popup*> opened;
    Layer* beneath = nullptr;
    int touchesBeneath = 0;
    int keysBeneath = 0;
    float height = 0.f;
};

TEST_F(PopupTest, MaskCoversTheWindowBeneathEveryWidget) {
    const Size window = Director::getInstance()->getVisibleSize();
    // Both ways of creating a popup must give the same mask, down to its opacity; they differ just
    // in whether it is visible.
    const struct {
        Popup* popup;
        bool shown;
    } cases[] = {{Popup::create(), false},
                 {Popup::createWithMask(true, Color4B(0, 0, 0, kBlack180)), true}};
    for (const auto& c : cases) {
        const LayerColor* mask = c.popup->maskLayer;
        ASSERT_NE(mask, nullptr);
        EXPECT_EQ(mask->isVisible(), c.shown);
        EXPECT_EQ(mask->getContentSize().width, window.width);
        EXPECT_EQ(mask->getContentSize().height, window.height);
        EXPECT_FLOAT_EQ(mask->getScale(), 4.f);
        EXPECT_EQ(mask->getLocalZOrder(), -10000);
        EXPECT_EQ(mask->getOpacity(), kBlack180);
    }
}

TEST_F(PopupTest, SlidesDownIntoPlaceAndUpAgainBeforeTheCallback) {
    Popup* popup = open(2);
    // Right after show(), before any frame has run, the popup stands one full window height above
    // its place.
    EXPECT_EQ(popup->getPosition(), Vec2(0.f, height));
    // Bounce-in starts slowly: half-way through, it has not come half the way down.
    runner.step(5);
    EXPECT_GT(popup->getPosition().y, height / 2.f);
    runner.runFor(0.1f);
    EXPECT_EQ(popup->getPosition(), Vec2(0.f, 0.f));
    bool called = false;
    // When the callback runs, the popup is already detached and back at its starting height.
    // Reading it there needs the extra reference from open().
    popup->closeCallback = [&] {
        called = true;
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_EQ(popup->getPosition(), Vec2(0.f, height));
    };
    popup->close();
    // Bounce-out leaves quickly: half-way through, it is more than half the way up.
    runner.step(5);
    EXPECT_GT(popup->getPosition().y, height / 2.f);
    EXPECT_FALSE(called);
    EXPECT_EQ(popup->getParent(), beneath);
    runner.runFor(0.1f);
    EXPECT_TRUE(called);
}

TEST_F(PopupTest, BackKeyClosesOnlyTheTopPopup) {
    Popup* below = open(2);
    // The order 10 puts this popup above the one with order 2, so it is the first to get the key.
    Popup* top = open(10);
    runner.runFor(0.2f);
    runner.pressBack();
    runner.runFor(0.2f);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(below->getParent(), beneath);
    EXPECT_EQ(keysBeneath, 0);
    runner.pressBack();
    runner.runFor(0.2f);
    EXPECT_EQ(below->getParent(), nullptr);
    // With both popups gone the third press reaches the layer, which also shows that its listener
    // worked all along.
    runner.pressBack();
    EXPECT_EQ(keysBeneath, 1);
}

TEST_F(PopupTest, OtherKeyDoesNothingAndStopsAtThePopup) {
    Popup* popup = open(2);
    runner.runFor(0.2f);
    // Sent straight to the dispatcher, because pressBack() covers just the back key.
    Director::getInstance()->getEventDispatcher()->dispatchKeyReleased(
        EventKeyboard::KeyCode::KEY_NONE);
    runner.runFor(0.2f);
    EXPECT_EQ(popup->getParent(), beneath);
    EXPECT_EQ(popup->getPosition(), Vec2(0.f, 0.f));
    EXPECT_EQ(keysBeneath, 0);
}

TEST_F(PopupTest, TouchAnywhereIsSwallowedWhileOpenFromItsFirstFrame) {
    Popup* popup = open(2);
    // Tapped before the slide has run, while the popup still stands a window height too high: its
    // position must not decide what it swallows.
    runner.tap(Vec2(10.f, 10.f));
    runner.runFor(0.2f);
    runner.tap(Vec2(700.f, 1100.f));
    EXPECT_EQ(touchesBeneath, 0);
    EXPECT_EQ(popup->getParent(), beneath);
    popup->close();
    runner.runFor(0.2f);
    runner.tap(Vec2(10.f, 10.f));
    EXPECT_EQ(touchesBeneath, 1);
}

}  // namespace
}  // namespace qz

/*
 * Builds the level map screen and handles what the player does on it. The constructor takes pieces
 * out of the map layout, stacks them in a scroll view and hands the overlay's clouds to them;
 * onEnter then sizes and fills the map through refresh, and the end of the scene transition places
 * the level indicator. onSelectLevel turns a button's tag into the current level and its entry
 * dialog, while taps on locked buttons reach a separate touch listener. The stacking also yields
 * startPieceHeight, cycleHeight, recycleMark and levelsPerCycle, on which the scrolling and
 * recycling code depends.
 */
#include "scene/LevelSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <new>
#include <string>

#include "core/Math.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/OpenLevelDialog.h"
#include "dialog/SettingDialog.h"
#include "dialog/ShopDialog.h"
#include "engine/actions/MoveTo.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/VemoBridge.h"
#include "scene/BgSegment.h"
#include "scene/LevelButton.h"
#include "scene/MapNote.h"
#include "scene/StartScene.h"

namespace {

constexpr const char* kMapLayout = "res/LevelSelectScene.csb";
constexpr const char* kOverlayLayout = "res/LevelUi.csb";
constexpr const char* kHeaderPicture = "res/Map/level_indicator.png";
constexpr int kSegmentCount = 4;
constexpr int kCloudCount = 6;
// LevelSelectScroll.cpp has its own constants for this width and the view height below, so a
// change has to be made in both places.
constexpr float kMapWidth = 720.f;
constexpr float kViewHeight = 1200.f;
constexpr int kLockZ = 2001;
constexpr int kOverlayZ = 1;
// Over the overlay, under the dialogs, which take their own touches.
constexpr int kLockedTapZ = 1;
// A touch that moved further scrolled the map rather than tapped a button.
constexpr float kTapDistance = 10.f;
// A note stands above the tapped button.
constexpr float kNoteLift = 90.f;
constexpr int kDialogZ = 2;
constexpr float kHeaderScale = 0.5f;
constexpr float kSceneChangeTime = 0.6f;
constexpr const char* kCloudKey = "cloud_thread";
constexpr float kCloudInterval = 1.f;
// Clouds wander up or down by less than this, inside the band between these heights.
constexpr int kCloudDrift = 100;
constexpr float kCloudLowest = 300.f;
constexpr float kCloudHighest = 900.f;

// Takes a node out of a loaded layout without stopping its animations.
qz::Node* takeOut(qz::Node* root, const std::string& name) {
    qz::Node* node = qz::Widget::seekByName(root, name);
    if (node != nullptr) {
        // The extra reference keeps the node alive while its parent lets go of it. Autorelease
        // gives that reference back later, so the caller has to add the node to a new parent
        // before then.
        node->retain();
        node->removeFromParentAndCleanup(false);
        node->autorelease();
    }
    return node;
}

void onClick(qz::Node* widget, const std::function<void()>& action) {
    // A null or non-widget node is skipped, so a name absent from the layout just leaves that
    // button without an action.
    if (auto* button = dynamic_cast<qz::Widget*>(widget)) {
        button->addClickEventListener([action](qz::Ref*) { action(); });
    }
}

// Start-up built the title once; should its layout have gone since, the map stays. The title
// is silent.
void fadeToTitle() {
    if (qz::Scene* title = StartScene::createScene()) {
        // Paused only once there is a title to go to, so a failed switch leaves the map's tune
        // playing.
        SoundManager::pauseBgMusic();
        qz::Director::getInstance()->replaceScene(
            qz::TransitionFade::create(kSceneChangeTime, title));
    }
}

}  // namespace

LevelSelectScene* LevelSelectScene::_instance = nullptr;

qz::Scene* LevelSelectScene::createScene() {
    qz::Scene* scene = qz::Scene::create();
    auto* layer = new (std::nothrow) LevelSelectScene();
    if (layer != nullptr) {
        layer->autorelease();
        scene->addChild(layer);
    }
    return scene;
}

LevelSelectScene::LevelSelectScene() {
    qz::Layer::init();
    SoundManager::playBgMusic(SoundManager::musicOut);
    _instance = this;
    levelManager = LevelManager::getInstance();

    scrollView = qz::ScrollView::create();
    scrollView->setContentSize(qz::Size(kMapWidth, kViewHeight));
    scrollView->setDirection(qz::ScrollView::Direction::VERTICAL);
    scrollView->setClippingEnabled(true);
    scrollView->setDelegate(this);
    addChild(scrollView);

    qz::Node* map = qz::LayoutLoader::createNode(kMapLayout);
    qz::Node* start = map != nullptr ? takeOut(map, "bg_map_ep0") : nullptr;
    if (start == nullptr) {
        std::fprintf(stderr, "LevelSelectScene: %s has no \"bg_map_ep0\"; the map stays empty\n",
                     kMapLayout);
        // With levelsPerCycle still 0, the scroll methods return early instead of dividing by it.
        // The overlay is not built either, so goldLabel stays null, which setGoldLabel allows for.
        return;
    }
    startPieceHeight = start->getContentSize().height;
    start->setPosition(kMapWidth / 2.f, startPieceHeight / 2.f);
    scrollView->addChild(start);
    float height = startPieceHeight;
    for (int i = 1; i <= kSegmentCount; ++i) {
        qz::Node* node = takeOut(map, "bg_map_ep" + std::to_string(i));
        if (node == nullptr) {
            std::fprintf(stderr, "LevelSelectScene: %s has no \"bg_map_ep%d\"; add the segment\n",
                         kMapLayout, i);
            continue;
        }
        auto* segment = new BgSegment(i - 1, node);
        // levelsPerCycle is at this point the number of buttons below this segment: after segments
        // of 10 and 12 buttons, the third starts at level 23.
        segment->firstLevel = levelsPerCycle + 1;
        segments.add(segment);
        const float segmentHeight = node->getContentSize().height;
        // Pieces are placed by their middles, so each goes half its own height above the top of
        // the stack so far: on a stack of 1000, a piece 600 high goes to 1300.
        node->setPosition(kMapWidth / 2.f, height + segmentHeight / 2.f);
        scrollView->addChild(node);
        height += segmentHeight;
        levelsPerCycle += segment->buttons.count;
    }
    cycleHeight = height - startPieceHeight;
    // scrollViewDidScroll adds the scrolled distance to this mark to decide when a segment changes
    // ends, then lowers or raises the mark by that segment's height.
    recycleMark = -cycleHeight / 3.f;

    mapLock = dynamic_cast<qz::ImageView*>(takeOut(map, "maplock"));
    if (mapLock != nullptr) {
        scrollView->addChild(mapLock, kLockZ);
    }
    header = qz::Sprite::create(kHeaderPicture);
    if (header != nullptr) {
        // Anchored at the middle of its bottom edge, so the place moveHeaderTo computes is where
        // the indicator's foot stands.
        header->setAnchorPoint(qz::Vec2(0.5f, 0.f));
        header->setScale(kHeaderScale);
        scrollView->addChild(header);
    }

    qz::Node* overlay = qz::LayoutLoader::createNode(kOverlayLayout);
    if (overlay == nullptr) {
        return;
    }
    addChild(overlay, kOverlayZ);
    onClick(overlay->getChildByName("btn_settings"), [this] {
        SoundManager::playEffectSound(SoundManager::game_buttonclick);
        showSettingDlg();
    });
    qz::Node* coinButton = overlay->getChildByName("btn_coin");
    onClick(coinButton, [this] {
        if (ShopDialog* shop = ShopDialog::create()) {
            shop->show(this, kDialogZ, nullptr);
        }
    });
    if (coinButton != nullptr) {
        goldLabel = dynamic_cast<qz::Text*>(coinButton->getChildByName("lbl_coin"));
    }
    setGoldLabel();
    for (const char* hidden : {"btn_daily", "btn_gift"}) {
        if (qz::Node* button = overlay->getChildByName(hidden)) {
            button->setVisible(false);
        }
    }
    for (int i = 1; i <= kCloudCount; ++i) {
        if (qz::Node* cloud = overlay->getChildByName("cloud_" + std::to_string(i))) {
            clouds.add(cloud);
            // They drift across the pieces of the map, behind the level buttons; the pieces
            // span the view, so their band of heights stays the same.
            if (!segments.isEmpty()) {
                // Clouds are dealt out in turn: with four segments, the fifth cloud goes to the
                // same segment as the first.
                segments[(i - 1) % segments.count]->takeCloud(cloud);
            }
        }
    }
    cloudTimer = static_cast<float>(Math::random(5));

    // Disabled buttons take no touches: a node of its own hears taps on them, passing every
    // touch on to the map.
    auto* lockedTaps = qz::Node::create();
    addChild(lockedTaps, kLockedTapZ);
    auto* taps = qz::EventListenerTouchOneByOne::create();
    // A touch that begins elsewhere is not followed. The end tests the button again because the
    // map can scroll under the finger; ending (6, 8) away from the start is a distance of 10 and
    // still counts as a tap.
    taps->onTouchBegan = [this](qz::Touch* touch, qz::Event*) {
        return lockedLevelAt(touch->getLocation()) > 0;
    };
    taps->onTouchEnded = [this](qz::Touch* touch, qz::Event*) {
        if (touch->getLocation().distance(touch->getStartLocation()) <= kTapDistance &&
            lockedLevelAt(touch->getLocation()) > 0) {
            explainLockedLevel(touch->getLocation());
        }
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, lockedTaps);
}

LevelSelectScene::~LevelSelectScene() {
    if (scrollView != nullptr) {
        // The scroll view is a child, released only after this body has run, so it must not call
        // back into a layer that is half destroyed.
        scrollView->setDelegate(nullptr);
    }
    for (BgSegment* segment : segments) {
        delete segment;
    }
    // During a change of scenes a newer map may already have registered itself, and its pointer
    // has to stay.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void LevelSelectScene::onEnter() {
    // Back from a level, whose tune it was.
    SoundManager::continueBgMusic(SoundManager::musicOut);
    // Progress may have changed while the map was away, so the lock, the scroll area, the shown
    // level and the buttons are all worked out again on each entry.
    refresh(true);
    schedule([this](float dt) { cloud_thread(dt); }, kCloudInterval, kCloudKey);
    qz::Layer::onEnter();
    VemoBridge::hideBanner();
}

void LevelSelectScene::onExit() {
    // Each onEnter starts the cloud tick again, so it ends here under the same key.
    unschedule(kCloudKey);
    qz::Layer::onExit();
}

void LevelSelectScene::onEnterTransitionDidFinish() {
    qz::Layer::onEnterTransitionDidFinish();
    // The listener stays with the layer, so coming back from a level adds no second one.
    if (!listeningToKeys) {
        auto* keys = qz::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](qz::EventKeyboard::KeyCode key, qz::Event* event) {
            onKeyReleased(key, event);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
        listeningToKeys = true;
    }
    setGoldLabel();
    showRatePrompt();
    // Once every level is won the header stays on the last one.
    moveHeaderTo(std::min(GameData::getInstance()->topLevel, std::max(1, levelManager->levelCount)),
                 levelManager->currentLevel != nullptr);
}

void LevelSelectScene::onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event) {
    if (key != qz::EventKeyboard::KeyCode::KEY_BACK &&
        key != qz::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        return;
    }
    fadeToTitle();
    event->stopPropagation();
}

void LevelSelectScene::onSelectLevel(qz::Ref* sender) {
    auto* button = dynamic_cast<qz::Node*>(sender);
    // The button's tag is the level number. If the manager refuses it, the tap ends here and no
    // dialog opens.
    if (button == nullptr || !levelManager->setCurrentLevel(button->getTag())) {
        return;
    }
    Level* level = levelManager->currentLevel;
    // Boosters picked at an earlier opening of this level would otherwise carry over into the new
    // dialog.
    level->selectedBoosters.clear();
    OpenLevelDialog* dialog = OpenLevelDialog::createWithLevel(level);
    if (dialog == nullptr) {
        return;
    }
    SoundManager::playEffectSound(SoundManager::level_open);
    dialog->show(this, kDialogZ, nullptr);
}

int LevelSelectScene::lockedLevelAt(const qz::Vec2& point) const {
    for (const BgSegment* segment : segments) {
        for (const LevelButton* button : segment->buttons) {
            const qz::Button* btn = button->btn;
            // The visibility test is needed because a holder hidden by setLevel still has the tag
            // and enabled state of its former level and would answer for it.
            if (btn != nullptr && !btn->isEnabled() && btn->getParent()->isVisible() &&
                btn->getTag() > 0 && btn->hitTest(point)) {
                return btn->getTag();
            }
        }
    }
    return 0;
}

void LevelSelectScene::explainLockedLevel(const qz::Vec2& at) {
    // The text names the top level, not the tapped one: with topLevel 7, a tap on level 12 says
    // "Finish level 7 first".
    const std::string text =
        "Finish level " + std::to_string(GameData::getInstance()->topLevel) + " first";
    MapNote::show(this, text, at + qz::Vec2(0.f, kNoteLift));
}

void LevelSelectScene::showSettingDlg() {
    auto* dialog = new (std::nothrow) SettingDialog();
    if (dialog == nullptr) {
        return;
    }
    dialog->init();
    dialog->autorelease();
    if (!dialog->hasLayout()) {
        return;
    }
    // Puts the click sound in front of an action. The returned handler holds its own copy of the
    // action, because the reference passed in is gone by the time of a click.
    auto clickThen = [](const std::function<void()>& action) {
        return [action] {
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            action();
        };
    };
    const auto close = clickThen([dialog] { dialog->close(nullptr); });
    onClick(dialog->btnClose, close);
    onClick(dialog->btnContinue, close);
    onClick(dialog->btnHome, clickThen([] { fadeToTitle(); }));
    // The dialog's restart button has nothing to restart on the map, so it asks for a rating here
    // and its label is changed to match.
    onClick(dialog->btnRestart, clickThen([] { VemoBridge::rateApp(); }));
    if (dialog->btnRestart != nullptr) {
        if (auto* text = dynamic_cast<qz::Text*>(dialog->btnRestart->getChildByName("lbl"))) {
            text->setString("Rate Us");
        }
    }
    SoundManager::playEffectSound(SoundManager::game_window);
    dialog->show(this, kDialogZ, nullptr);
}

void LevelSelectScene::cloud_thread(float dt) {
    cloudTimer -= dt;
    if (cloudTimer > 0.f || clouds.isEmpty()) {
        return;
    }
    List<qz::Node*> moving;
    for (int pick = 0; pick < 2; ++pick) {
        // The remainder keeps the index valid when the overlay has fewer than six clouds. A
        // repeated pick or a cloud still under way is dropped, so a round sends off two clouds,
        // one or none.
        qz::Node* cloud = clouds[Math::random(kCloudCount) % clouds.count];
        if (!moving.contains(cloud) && cloud->getNumberOfRunningActions() == 0) {
            moving.add(cloud);
        }
    }
    for (qz::Node* cloud : moving) {
        int drift = Math::random(kCloudDrift);
        if (!Math::random()) {
            drift = -drift;
        }
        float y = static_cast<float>(static_cast<int>(cloud->getPositionY() + drift));
        // A step that would leave the band is dropped, not shortened: from 850 a drift of 80 gives
        // 930, above 900, so the cloud stays at 850.
        if (y < kCloudLowest || y > kCloudHighest) {
            y = cloud->getPositionY();
        }
        const float width = cloud->getContentSize().width;
        // A cloud at or right of 0 heads for the left edge and one left of 0 for the right, each
        // ending just outside the map: at a width of 200 the two ends are -100 and 820.
        const float x = cloud->getPositionX() >= 0.f ? -(width / 2.f) : width / 2.f + kMapWidth;
        cloud->runAction(qz::MoveTo::create(static_cast<float>(Math::random(5) + 5), {x, y}));
    }
    // Restarted even when no cloud set off, so the next try waits a full pause.
    cloudTimer = static_cast<float>(Math::random(5) + 5);
}

/*
 * Runs one level from intro to result. The constructor publishes the instance, resets the level
 * and builds the children; the end of the entering transition starts the intro, and startGame then
 * schedules update, which watches the shared GameState flags and opens the result dialog.
 * Callbacks from the level and the board feed the target bar, the booster buttons and keepWin.
 * Leaving, restarting and moving on all begin with pauseGame, which calls keepWin before anything
 * else, so a win is stored before its level goes away.
 */
#include "scene/GamePlayScene.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "board/Board.h"
#include "core/Math.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/GameLoseDialog.h"
#include "dialog/GameWinDialog.h"
#include "dialog/SettingDialog.h"
#include "effects/SpawnManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "platform/AdsControl.h"
#include "platform/VemoBridge.h"
#include "scene/BoosterNode.h"
#include "scene/GameState.h"
#include "scene/LevelSelectScene.h"
#include "scene/TargetBar.h"

namespace {

constexpr const char* kBackground = "res/ui/Game/bj01.jpg";
constexpr const char* kBottomBar = "res/BottomUi.csb";
constexpr const char* kIntroPanel = "ig_target_start";
constexpr float kDesignHeight = 1200.f;
constexpr int kBackgroundZ = 0;
constexpr int kTargetBarZ = 1;
constexpr int kBoardZ = 2;
constexpr int kBottomBarZ = 3;
constexpr int kDialogZ = 4;
// Taller boards reach down over the level label.
constexpr int kLabelledBoardRows = 9;
constexpr float kSceneChangeTime = 1.f;
constexpr float kIntroInTime = 0.25f;
constexpr float kIntroWait = 1.2f;
constexpr float kIntroOutTime = 0.3f;
const qz::Vec2 kIntroShown(360.f, 600.f);
const qz::Vec2 kIntroGone(360.f, -200.f);
// Levels from here on ask for the interstitial later: after the win's play button, or with a
// delay after a loss.
constexpr int kFirstLateAdvertWin = 20;
constexpr int kFirstLateAdvertLoss = 21;
constexpr float kLossAdvertDelay = 0.8f;
constexpr float kEarlyWinDialogDelay = 0.5f;
constexpr float kWinAdvertDelay = 0.2f;
constexpr float kWinAdvertSpread = 0.3f;
constexpr int kWinAdvertSpreadSteps = 1000;
// Gold for a level's stars; a better result pays the difference.
constexpr int kStarGold[Level::kStarCount + 1] = {0, 1, 3, 6};
// Frames of play stepped per drawn frame once the player taps to hurry the level's end.
constexpr int kHurrySteps = 4;

// These numbers are passed as the kind argument of VemoBridge::sendUMEvent and must keep matching
// it.
enum LevelEvent { kLevelStarted = 0, kLevelWon = 1, kLevelLost = 2 };

std::string levelText(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "Level %d", number);
    return text;
}

// A child widget button gets its click; a missing one is content error and left alone.
void onClick(qz::Button* button, const std::function<void()>& action) {
    if (button != nullptr) {
        button->addClickEventListener([action](qz::Ref*) { action(); });
    }
}

// A win or loss dialog, auto-released; null when it or its layout cannot be made, and the level
// then ends as the dialog's close button would end it.
template <typename Dialog>
Dialog* resultDialog() {
    auto* dialog = new (std::nothrow) Dialog();
    if (dialog == nullptr) {
        return nullptr;
    }
    // Handed to the autorelease pool before the layout test, so a dialog turned down here is still
    // freed.
    dialog->autorelease();
    return dialog->hasLayout() ? dialog : nullptr;
}

}  // namespace

GamePlayScene* GamePlayScene::_instance = nullptr;

qz::Scene* GamePlayScene::createScene() {
    qz::Scene* scene = qz::Scene::create();
    auto* layer = new (std::nothrow) GamePlayScene();
    if (layer != nullptr) {
        layer->autorelease();
        scene->addChild(layer);
    }
    return scene;
}

GamePlayScene::GamePlayScene() {
    qz::Layer::init();
    // Set before createChilds, since other objects reach the scene through it. On a restart the
    // old scene still exists at this point and gives up the pointer to the new one.
    _instance = this;
    // Play counts as paused through the transition and the intro, until startGame resets the
    // flags.
    GameState::_isPaused = true;
    gameData = GameData::getInstance();
    spawnManager = SpawnManager::getInstance();
    levelManager = LevelManager::getInstance();
    SoundManager::playBgMusic(SoundManager::musicIn);
    level = levelManager->currentLevel;
    if (level == nullptr) {
        std::fprintf(stderr,
                     "GamePlayScene: the level catalogue has no current level; choose one with "
                     "LevelManager::setCurrentLevel before opening the game scene\n");
        return;
    }
    // Must come before createChilds, which sets up the board and the target bar from this level.
    level->reset();
    createChilds();
    VemoBridge::sendUMEvent(level->number, kLevelStarted);
}

GamePlayScene::~GamePlayScene() {
    // The Director outlives the scene, so the speed of a hurried end would otherwise carry over
    // into the next one.
    qz::Director::getInstance()->setStepsPerFrame(1);
    for (BoosterNode*& node : boosterNodes) {
        delete node;
        node = nullptr;
    }
    if (pauseDialog != nullptr) {
        pauseDialog->release();
    }
    // After a restart _instance already points to the new scene, and clearing it would cut that
    // scene off.
    if (_instance == this) {
        _instance = nullptr;
    }
    // Textures that only this scene used go with it.
    qz::TextureCache::getInstance()->removeAllTextures();
}

void GamePlayScene::createChilds() {
    const qz::Size size = getContentSize();
    if (qz::Sprite* background = qz::Sprite::create(kBackground)) {
        background->setPosition(size.width / 2.f, size.height / 2.f);
        // Fits the picture to the design height whatever its own size: one 960 high is scaled by
        // 1.25.
        background->setScale(kDesignHeight / background->getContentSize().height);
        addChild(background, kBackgroundZ);
    }

    board = Board::createWithLevel(level);
    if (board != nullptr) {
        addChild(board, kBoardZ);
    }

    targetBar = new (std::nothrow) TargetBar();
    if (targetBar != nullptr) {
        targetBar->initWithLevel(level);
        addChild(targetBar, kTargetBarZ);
        // The parent holds the bar from here on; this gives up the reference that came from new.
        targetBar->release();
        TargetBar* bar = targetBar;
        level->onTargetChanged = [this, bar](int index, int remaining) {
            SoundManager::playEffectSound(SoundManager::game_collect);
            bar->updateTarget(index, remaining);
            // One goal at 0 is not yet a win when others are open: keepWin stores nothing until
            // level->isSuccess() is true.
            if (remaining == 0) {
                SoundManager::playEffectSound(SoundManager::game_collectDone);
                // Kept in the frame the last goal is met: a quit before the board settles
                // loses nothing.
                keepWin();
            }
        };
        if (board != nullptr) {
            board->stepCallback = [bar] { bar->updateMoveTime(); };
        }
        level->onScoreChanged = [bar](int score) { bar->updateScore(score); };
    }

    qz::Node* bottomBar = qz::LayoutLoader::createNode(kBottomBar);
    if (bottomBar == nullptr) {
        return;
    }
    addChild(bottomBar, kBottomBarZ);
    qz::Node* root = qz::Widget::seekByName(bottomBar, "rootNode");
    for (int n = 0; n < kBoosterKinds; ++n) {
        // Layout names count from 1 and booster types from 0, so "booster1" is type 0. A missing
        // slot still gets a BoosterNode with null widgets, which lets boosterDisarmed below index
        // the array without a test.
        qz::Node* slot = qz::Widget::seekByName(root, "booster" + std::to_string(n + 1));
        boosterNodes[n] = new BoosterNode(slot, static_cast<BoosterType>(n));
        if (boosterNodes[n]->button != nullptr) {
            boosterNodes[n]->button->addClickEventListener(BoosterNode::onBoosterClicked);
        }
    }
    // The first count of new buttons, so the badges are filled in without showing a gain.
    updateBoosterInfo();
    if (board != nullptr) {
        board->boosterDisarmed = [this](BoosterType type) {
            boosterNodes[static_cast<int>(type)]->setSelected(false);
        };
        board->boosterStockChanged = [this] { updateBoosterInfo(); };
        board->goalsMet = [this] { keepWin(); };
    }

    if (auto* levelLabel = qz::Widget::seekByName<qz::Text>(root, "lbl_level")) {
        levelLabel->setString(levelText(level->number));
        levelLabel->setVisible(level->height <= kLabelledBoardRows);
    }
    onClick(qz::Widget::seekByName<qz::Button>(root, "btn_pause"), [this] {
        SoundManager::playEffectSound(SoundManager::game_buttonclick);
        pauseGame(true);
    });
}

void GamePlayScene::updateBoosterInfo() {
    for (int n = 0; n < kBoosterKinds; ++n) {
        if (boosterNodes[n] != nullptr) {
            boosterNodes[n]->setCount(gameData->boosterCount[n]);
        }
    }
}

void GamePlayScene::onEnterTransitionDidFinish() {
    qz::Layer::onEnterTransitionDidFinish();
    auto* keys = qz::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qz::EventKeyboard::KeyCode key, qz::Event* event) {
        onKeyReleased(key, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Taps the board and the buttons leave pass through here.
    auto* taps = qz::EventListenerTouchOneByOne::create();
    // Returning false leaves the touch unclaimed; this listener only takes note of the tap.
    taps->onTouchBegan = [this](qz::Touch*, qz::Event*) {
        hurryEnd();
        return false;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(taps, this);
    runIntro();
    VemoBridge::showBanner();
}

void GamePlayScene::runIntro() {
    qz::Node* panel = getChildByName(kIntroPanel);
    if (panel == nullptr) {
        startGame();
        return;
    }
    // Play begins 1.75 seconds from here: 0.25 to fly in, 1.2 standing still and 0.3 to fly out.
    panel->runAction(qz::Sequence::create(
        qz::EaseBounceIn::create(qz::MoveTo::create(kIntroInTime, kIntroShown)),
        qz::DelayTime::create(kIntroWait),
        qz::EaseBounceOut::create(qz::MoveTo::create(kIntroOutTime, kIntroGone)),
        qz::CallFunc::create([this, panel] {
            panel->removeAllChildrenWithCleanup(true);
            startGame();
        })));
}

void GamePlayScene::startGame() {
    // All four: a level left during its win animation leaves that flag set.
    GameState::reset();
    // update is not scheduled before this point, so the end of a level is not looked for during
    // the intro.
    scheduleUpdate();
    // A dialog opened during the intro holds the play that now begins.
    if (coveringDialogs > 0) {
        // onPopupCovered found the intro's paused flag set and did not claim the hold. It is
        // claimed here, so that onPopupUncovered releases play when the last dialog goes.
        heldByDialog = true;
        holdPlay();
    }
}

void GamePlayScene::update(float) {
    // An ended level is left alone while its bonus time or end animation is still running.
    // pauseGame sets the paused flag before the dialog is opened, so the next frame fails this
    // test instead of opening a second one.
    if (!GameState::_isPaused && GameState::_isEnded && !GameState::_isBonusTime &&
        !GameState::_isEndedAnimation) {
        pauseGame(false);
        showResultDlg();
    }
}

void GamePlayScene::pauseGame(bool showDialog) {
    // Whatever follows a pause (home, restart, the app's end), a met goal is not lost.
    keepWin();
    // Set back even when the game is already paused, so that dialogs and scene changes run at
    // normal speed.
    qz::Director::getInstance()->setStepsPerFrame(1);
    // A pause without its dialog could be left by the back key only: the game plays on.
    if (GameState::_isPaused || (showDialog && !makePauseDlg())) {
        return;
    }
    // Play is held before the dialog is shown. onPopupCovered then finds the paused flag set and
    // leaves heldByDialog false, so this pause ends through resumeGame and not merely because the
    // dialog is uncovered.
    holdPlay();
    SoundManager::pauseBgMusic();
    if (showDialog) {
        showPauseDlg();
    }
}

void GamePlayScene::resumeGame() {
    // A second call for the same pause, as from a button and then from closeCallback, ends here.
    if (!GameState::_isPaused) {
        return;
    }
    releasePlay();
    SoundManager::resumeBgMusic();
}

void GamePlayScene::holdPlay() {
    GameState::_isPaused = true;
    pause();
    if (board != nullptr) {
        // The board gets its own call; pausing the layer is not relied on to reach its child.
        board->pause();
    }
}

void GamePlayScene::releasePlay() {
    GameState::_isPaused = false;
    resume();
    if (board != nullptr) {
        board->resume();
    }
}

void GamePlayScene::onPopupCovered() {
    // Dialogs are counted: with two stacked the counter goes 1, 2, 1, 0, and play is held at the
    // first 1 and released at 0. If the game was already paused, heldByDialog stays false and
    // closing the dialogs does not undo that pause.
    if (++coveringDialogs == 1 && !GameState::_isPaused) {
        heldByDialog = true;
        holdPlay();
    }
}

void GamePlayScene::onPopupUncovered() {
    if (--coveringDialogs > 0 || !heldByDialog) {
        return;
    }
    heldByDialog = false;
    // A scene on its way out takes its dialogs with it and stays stopped.
    if (isRunning()) {
        releasePlay();
    }
}

void GamePlayScene::hurryEnd() {
    // Before the level has ended a tap changes nothing here. Afterwards the faster stepping lasts
    // until pauseGame or the destructor sets it back to 1.
    if (GameState::_isEnded && !GameState::_isPaused) {
        qz::Director::getInstance()->setStepsPerFrame(kHurrySteps);
    }
}

void GamePlayScene::keepWin() {
    if (level == nullptr || !level->isSuccess()) {
        return;
    }
    const int n = level->number;
    // The stored values are read once, before onLevelPass below records this win. A later call
    // would find this win's own score and stars, and a first win would no longer look like one.
    if (!winKept) {
        winKept = true;
        firstWin = gameData->getLevelMaxScore(n) == 0;
        starsBeforeWin = gameData->getLevelStar(n);
        paidStars = starsBeforeWin;
    }
    const int stars = level->getStar();
    // With one star stored before, reaching two pays 3 - 1 = 2 and reaching three pays 6 - 3 = 3
    // more, five in all. A replay that earns no more stars than before pays nothing.
    if (stars > paidStars) {
        gameData->addGold(kStarGold[stars] - kStarGold[paidStars]);
        paidStars = stars;
    }
    // Called even when no star was added, because the score may have grown since the last call.
    gameData->onLevelPass(n, level->score, stars);
}

void GamePlayScene::onKeyReleased(qz::EventKeyboard::KeyCode key, qz::Event* event) {
    if (key != qz::EventKeyboard::KeyCode::KEY_BACK &&
        key != qz::EventKeyboard::KeyCode::KEY_BACKSPACE) {
        return;
    }
    if (GameState::_isPaused) {
        resumeGame();
    } else {
        pauseGame(true);
    }
    // Ends the event here, so listeners after this one do not act on the same key press.
    event->stopPropagation();
}

void GamePlayScene::showPopup(Popup* popup) {
    if (popup == nullptr) {
        return;
    }
    SoundManager::playEffectSound(SoundManager::game_window);
    popup->show(this, kDialogZ, nullptr);
}

bool GamePlayScene::makePauseDlg() {
    if (pauseDialog != nullptr) {
        return true;
    }
    auto* dialog = new (std::nothrow) SettingDialog();
    if (dialog == nullptr) {
        return false;
    }
    // Tested before pauseDialog is assigned, so a dialog without a layout is dropped and the next
    // pause tries again.
    if (!dialog->hasLayout()) {
        dialog->release();
        return false;
    }
    // The reference from new is kept here and given back in the destructor, so the dialog can be
    // closed and shown again on later pauses.
    pauseDialog = dialog;
    dialog->setTitle("Paused");
    // Wraps a button's action so that the dialog is closed before next runs, which may resume play
    // or leave the scene. onClick skips any button the layout lacks.
    auto closeThen = [dialog](const std::function<void()>& next) {
        return [dialog, next] {
            SoundManager::playEffectSound(SoundManager::game_buttonclick);
            dialog->close(nullptr);
            next();
        };
    };
    onClick(dialog->btnContinue, closeThen([this] { resumeGame(); }));
    onClick(dialog->btnClose, closeThen([this] { resumeGame(); }));
    onClick(dialog->btnRestart, closeThen([this] { restartGame(); }));
    onClick(dialog->btnHome, closeThen([this] { endGame(); }));
    dialog->closeCallback = [this] {
        SoundManager::playEffectSound(SoundManager::game_buttonclick);
        // A scene already left (restart, home) must not unpause the one that follows it.
        if (_instance == this) {
            resumeGame();
        }
    };
    return true;
}

void GamePlayScene::showPauseDlg() {
    if (makePauseDlg()) {
        showPopup(pauseDialog);
    }
}

void GamePlayScene::showResultDlg() {
    const int n = level->number;
    if (level->isSuccess()) {
        // Up to level 19 the advert is requested now and the dialog follows half a second later.
        // From level 20 the dialog comes at once, and showSuccessDlg requests the advert when the
        // play button appears.
        if (n < kFirstLateAdvertWin) {
            AdsControl::delayFullAds(0.f, 0);
            // update has just paused the layer, so the delay runs on a new child added after the
            // pause and not on the layer itself.
            qz::Node* waiter = qz::Node::create();
            addChild(waiter);
            waiter->runAction(
                qz::Sequence::create(qz::DelayTime::create(kEarlyWinDialogDelay),
                                     qz::CallFunc::create([this] { showSuccessDlg(); })));
        } else {
            showSuccessDlg();
        }
        VemoBridge::sendUMEvent(n, kLevelWon);
        return;
    }
    // The loss limit is one level above the win limit: losing level 20 still requests the advert
    // without delay, while losing level 21 waits 0.8 seconds.
    AdsControl::delayFullAds(n >= kFirstLateAdvertLoss ? kLossAdvertDelay : 0.f, 0);
    VemoBridge::sendUMEvent(n, kLevelLost);
    auto* dialog = resultDialog<GameLoseDialog>();
    if (dialog == nullptr) {
        endGame();
        return;
    }
    dialog->setLevel(n);
    dialog->setScore(level->score);
    dialog->closeClicked = [this] { endGame(); };
    // The catalogue is not moved on, so this plays the lost level again.
    dialog->playClicked = [this] { restartGame(); };
    dialog->closeCallback = [this] { endGame(); };
    SoundManager::playEffectSound(SoundManager::game_lose);
    addChild(dialog, kDialogZ);
}

void GamePlayScene::showSuccessDlg() {
    const int n = level->number;
    const int score = level->score;
    const int stars = level->getStar();
    // Must run before the gold is worked out: it sets starsBeforeWin if no earlier call did, and
    // pays for stars gained since the last one. From one star before to three now the dialog shows
    // 6 - 1 = 5, the sum of what keepWin paid in steps.
    keepWin();
    // The dialog reads as for the whole win, however much of it was kept before.
    const int gold = kStarGold[stars] - kStarGold[starsBeforeWin];
    const int best = gameData->setAndGetLevelMaxScore(n, score);
    // The win is kept either way.
    auto* dialog = resultDialog<GameWinDialog>();
    if (dialog == nullptr) {
        endGame();
        return;
    }
    // Settled by the first keepWin of this win, so the score stored since then does not change it.
    if (firstWin) {
        dialog->setFirstWin();
    }
    dialog->setGold(gold, stars);
    dialog->setLevel(n);
    dialog->setScore(score);
    dialog->setBestScore(best);
    dialog->closeClicked = [this] { endGame(); };
    dialog->playClicked = [this] { startNextLevel(); };
    dialog->closeCallback = [this] { endGame(); };
    if (n >= kFirstLateAdvertWin) {
        // The delay is 0.2 seconds plus a random share of 0.3: a draw of 500 out of 1000 gives
        // 0.35 seconds.
        dialog->playButtonShown = [] {
            const float spread = kWinAdvertSpread *
                                 static_cast<float>(Math::random(kWinAdvertSpreadSteps)) /
                                 static_cast<float>(kWinAdvertSpreadSteps);
            AdsControl::delayFullAds(kWinAdvertDelay + spread, 0);
        };
    }
    SoundManager::playEffectSound(SoundManager::game_win);
    addChild(dialog, kDialogZ);
    dialog->setStar(stars);
    // Comes after playButtonShown is assigned, so the advert request is in place when the button
    // appears.
    dialog->showPlayButton(stars);
}

void GamePlayScene::endGame() {
    // Stores a met win before the map is refreshed below, so that its stars and open levels
    // include it.
    pauseGame(false);
    // The map beneath shows the new stars and open levels as it comes back; a level opened on
    // its own leaves no scene running, which ends such a run.
    if (LevelSelectScene::_instance != nullptr) {
        LevelSelectScene::_instance->refresh(true);
    }
    qz::Director::getInstance()->popScene();
}

void GamePlayScene::restartGame() {
    // Must come before createScene: the new scene's constructor resets the current level, and on a
    // replay that would wipe the score of a win not yet kept.
    pauseGame(false);
    qz::Director::getInstance()->replaceScene(
        qz::TransitionFade::create(kSceneChangeTime, createScene()));
}

void GamePlayScene::startNextLevel() {
    // The win has to be stored while level is still valid, because gotoNextLevel lets go of it.
    // restartGame calls pauseGame once more, and keepWin then returns at once on the null set
    // below.
    pauseGame(false);
    if (levelManager->gotoNextLevel()) {
        // The catalogue has let go of this level.
        level = nullptr;
        restartGame();
    } else {
        endGame();
    }
}

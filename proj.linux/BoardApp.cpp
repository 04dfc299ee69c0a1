/*
 * Starts the desktop program directly in a level and ties the window's focus to play and sound.
 * The design size, sound settings and plist files are set up before the game scene is created;
 * after that, a check at each frame's end notices when no scene is left and ends the run. Losing
 * focus pauses the game, and regaining it restarts the animation and music without calling
 * pauseGame() again.
 */
#include "BoardApp.h"

#include "PlayReport.h"
#include "board/Board.h"
#include "data/SoundManager.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "scene/GamePlayScene.h"

bool BoardApp::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    director->setDesignResolutionSize(720, 1200, qz::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.f / 60.f);
    SoundManager::readSettings();
    MyCCBIHelper::loadPlistFiles();
    director->runWithScene(GamePlayScene::createScene());
    // Leaving the level leaves no scene running: the run is over.
    director->addFrameEndListener([director, ended = false, this]() mutable {
        // The listener outlives the last scene, so `ended` keeps _endRun() to a single call.
        if (!ended && director->getRunningScene() == nullptr) {
            ended = true;
            _endRun();
        }
    });
    if (_reportPlay) {
        PlayReport::install();
    }
    // Reports a failed launch when the scene came up without a board.
    return GamePlayScene::_instance != nullptr && GamePlayScene::_instance->board != nullptr;
}

void BoardApp::applicationDidEnterBackground() {
    if (GamePlayScene::_instance != nullptr) {
        GamePlayScene::_instance->pauseGame(true);
    }
    qz::Director::getInstance()->stopAnimation();
    SoundManager::holdBgMusicForBackground();
}

void BoardApp::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
    SoundManager::releaseBgMusicFromBackground();
}

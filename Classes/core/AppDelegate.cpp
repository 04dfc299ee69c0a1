#include "core/AppDelegate.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Math.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "data/StoreProblemNotice.h"
#include "effects/MyCCBIHelper.h"
#include "effects/SpawnManager.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/FileUtils.h"
#include "level/LevelManager.h"
#include "platform/VemoBridge.h"
#include "scene/StartScene.h"

namespace {

// The singletons start-up made, for the destructor; null when start-up has not made them.
GameData* g_gameData = nullptr;
LevelManager* g_levelManager = nullptr;
SpawnManager* g_spawnManager = nullptr;

constexpr const char* kViewTitle = "Quenzel";
constexpr float kViewWidth = 480.f;
constexpr float kViewHeight = 800.f;
constexpr float kDesignWidth = 720.f;
constexpr float kDesignHeight = 1200.f;
constexpr const char* kResourceFolder = "res/";

// A relative search path is only taken inside the default root, so the "res" folder of every
// root already searched is appended by its full name.
void appendResourceFolders() {
    qz::FileUtils* files = qz::FileUtils::getInstance();
    const std::vector<std::string> roots = files->getSearchPaths();
    for (const std::string& root : roots) {
        const std::string folder = root + kResourceFolder;
        std::error_code ec;
        if (std::find(roots.begin(), roots.end(), folder) == roots.end() &&
            std::filesystem::is_directory(folder, ec)) {
            files->addSearchPath(folder);
        }
    }
}

}  // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() {
    // The catalogue and the store go through their own handles, so one that a tool or test
    // dropped already is not deleted twice.
    if (g_levelManager != nullptr) {
        LevelManager::destroyInstance();
        g_levelManager = nullptr;
    }
    delete g_spawnManager;
    g_spawnManager = nullptr;
    if (g_gameData != nullptr) {
        delete GameData::_instance;
        g_gameData = nullptr;
    }
}

void AppDelegate::initGLContextAttrs() {
    qz::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool AppDelegate::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    if (director->getOpenGLView() == nullptr) {
        director->setOpenGLView(
            qz::GLView::createWithRect(kViewTitle, qz::Rect(0, 0, kViewWidth, kViewHeight), 1.f));
    }
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, qz::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.f / 60.f);
    appendResourceFolders();
    initialize();
    StoreProblemNotice::watch();
    VemoBridge::hideBanner();
    qz::Scene* title = StartScene::createScene();
    if (title == nullptr) {
        std::fprintf(stderr,
                     "quenzel: cannot start: the title screen (its layout and play button) cannot "
                     "be built, see above; reinstall the game's resources\n");
        return false;
    }
    director->runWithScene(title);
    return true;
}

void AppDelegate::initialize() {
    SoundManager::readSettings();
    g_gameData = GameData::getInstance();
    // The catalogue makes the store's top level current, hence after the store.
    g_levelManager = LevelManager::getInstance();
    g_spawnManager = SpawnManager::getInstance();
    Math::randomize();
    MyCCBIHelper::loadPlistFiles();
    g_spawnManager->preloadResources();
    SoundManager::preloadSounds();
}

void AppDelegate::applicationDidEnterBackground() {
    qz::Director::getInstance()->stopAnimation();
    SoundManager::holdBgMusicForBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
    SoundManager::releaseBgMusicFromBackground();
}

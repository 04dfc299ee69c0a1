#include "BoardApp.h"

#include <cstdio>

#include "board/Board.h"
#include "core/Director.h"
#include "effects/MyCCBIHelper.h"
#include "level/Level.h"
#include "scene/GameState.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

constexpr const char* kBackground = "res/ui/Game/bj01.jpg";
constexpr const char* kStatusFont = "res/fonts/fnt_commen.fnt";

std::string statusLine(const Level& level) {
    char line[96];
    const char* result = !GameState::_isEnded ? "" : level.isSuccess() ? "  WIN" : "  LOST";
    std::snprintf(line, sizeof line, "Level %d  %s %d  score %d%s", level.number,
                  level.isMoveLimited ? "moves" : "time", level.movesLeft, level.score, result);
    return line;
}

}  // namespace

bool BoardApp::applicationDidFinishLaunching() {
    qz::Director* director = qz::Director::getInstance();
    director->setDesignResolutionSize(720, 1200, qz::ResolutionPolicy::EXACT_FIT);
    director->setAnimationInterval(1.f / 60.f);
    MyCCBIHelper::loadPlistFiles();
    GameState::_isPaused = false;
    GameState::_isEnded = false;
    GameState::_isBonusTime = false;

    qz::Scene* scene = qz::Scene::create();
    scene->addChild(qz::LayerColor::create(qz::Color4B(120, 70, 110, 255)));
    if (qz::Sprite* background = qz::Sprite::create(kBackground)) {
        background->setPosition(360.f, 600.f);
        background->setScale(1200.f / background->getContentSize().height);
        scene->addChild(background);
    }
    Board* board = Board::createWithLevel(_level);
    if (board == nullptr) {
        return false;
    }
    scene->addChild(board);
    if (qz::Label* status =
            qz::Label::createWithBMFont(kStatusFont, "", qz::TextHAlignment::CENTER)) {
        status->setPosition(360.f, 1140.f);
        status->setScale(0.5f);
        scene->addChild(status);
        Level* level = _level;
        status->schedule([status, level](float) { status->setString(statusLine(*level)); }, 0.25f,
                         "status");
    }
    director->runWithScene(scene);
    return true;
}

void BoardApp::applicationDidEnterBackground() {
    qz::Director::getInstance()->stopAnimation();
}

void BoardApp::applicationWillEnterForeground() {
    qz::Director::getInstance()->startAnimation();
}

#include "support/BenchGameLevel.h"

#include "board/Board.h"
#include "core/Math.h"
#include "engine/core/Director.h"
#include "level/LevelManager.h"
#include "scene/GamePlayScene.h"
#include "support/BenchWindow.h"

namespace {

// The intro and the first settling take about two seconds.
constexpr int kMaxWaitFrames = 1200;

}  // namespace

bool gameBoardWaits() {
    const GamePlayScene* scene = GamePlayScene::_instance;
    return scene != nullptr && scene->board != nullptr && scene->board->acceptingInput &&
           scene->board->state == Board::State::Waiting;
}

bool openGameLevel(const BenchWindow& window, int number) {
    Math::seed(1);
    if (!LevelManager::getInstance()->setCurrentLevel(number)) {
        return false;
    }
    qz::Director* director = qz::Director::getInstance();
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(GamePlayScene::createScene());
    } else {
        director->replaceScene(GamePlayScene::createScene());
    }
    drawBenchFrame(window);
    for (int i = 0; i < kMaxWaitFrames && !gameBoardWaits(); ++i) {
        drawBenchFrame(window);
    }
    return gameBoardWaits();
}

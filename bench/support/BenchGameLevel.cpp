/*
 * Puts a level on the director and plays it by touch, so a benchmark goes through the same event
 * dispatcher as a finger. After startGameLevel, frames have to run until gameBoardWaits returns
 * true. Only then may a cell be pressed and, a frame later, dragged, because the touch helpers use
 * the scene and its board without a null check.
 */
#include "support/BenchGameLevel.h"

#include "board/Board.h"
#include "core/Math.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "level/LevelManager.h"
#include "scene/GamePlayScene.h"

namespace {

qz::Vec2 cellPoint(int row, int column) {
    const Board* board = GamePlayScene::_instance->board;
    return board->convertToWorldSpace(board->getCellPosition(row, column));
}

qz::EventDispatcher* input() {
    return qz::Director::getInstance()->getEventDispatcher();
}

}  // namespace

bool gameBoardWaits() {
    const GamePlayScene* scene = GamePlayScene::_instance;
    return scene != nullptr && scene->board != nullptr && scene->board->acceptingInput &&
           scene->board->state == Board::State::Waiting;
}

bool startGameLevel(int number) {
    Math::seed(1);
    if (!LevelManager::getInstance()->setCurrentLevel(number)) {
        return false;
    }
    qz::Director* director = qz::Director::getInstance();
    // Only the first level finds no running scene; later ones replace the level before.
    if (director->getRunningScene() == nullptr) {
        director->runWithScene(GamePlayScene::createScene());
    } else {
        director->replaceScene(GamePlayScene::createScene());
    }
    return true;
}

void pressBoardCell(int row, int column) {
    input()->dispatchTouchBegan(0, cellPoint(row, column));
}

void dragToBoardCell(int row, int column) {
    const qz::Vec2 to = cellPoint(row, column);
    input()->dispatchTouchMoved(0, to);
    input()->dispatchTouchEnded(0, to);
}

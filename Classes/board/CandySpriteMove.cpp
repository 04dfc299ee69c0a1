/*
 * Plays a planned drop as one action sequence whose last step moves the candy into its target cell
 * and tells the board. Starting consumes the path, so each drop needs a newly planned one.
 */
#include <vector>

#include "board/Board.h"
#include "board/CandyPath.h"
#include "board/CandySprite.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"

void CandySprite::resetForMove() {
    delete path;
    path = nullptr;
}

bool CandySprite::startMove(Cell* target) {
    if (path == nullptr) {
        return false;
    }
    // This stops the sprite's running actions, so it has to come before runAction.
    resetBehaviour();
    moving = true;
    board->notifyCandyMoveStart(this, cell);
    std::vector<qz::FiniteTimeAction*> actions;
    // A step per cell, the landing's three bounces and the arrival.
    actions.reserve(static_cast<size_t>(path->steps.count) + 4);
    path->makeAction(actions, board);
    actions.push_back(qz::CallFunc::create([this, target] {
        cell = target;
        board->notifyCandyMoveEnd(this, target);
        moving = false;
    }));
    runAction(qz::Sequence::create(actions));
    resetForMove();
    return true;
}

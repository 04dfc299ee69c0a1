#include "board/GameHint.h"
#include <new>
#include "base/FinishCreate.h"

// PLACEHOLDER: replaced by its owner.

GameHint* GameHint::createWithBoard(Board* board) {
    auto* hint = new (std::nothrow) GameHint();
    return qz::finishCreate(hint, hint != nullptr && hint->initWithBoard(board));
}
bool GameHint::initWithBoard(Board* owner) {
    board = owner;
    return init();
}
void GameHint::prepare(int, int, int, int, int, int) {}

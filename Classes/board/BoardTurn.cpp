#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

void Board::update(float) {}
bool Board::onAfterExplodeAndDrop() {
    return false;
}
bool Board::onBeforeTurnStart() {
    return false;
}
void Board::onNewTurn() {}
bool Board::checkGameEnd() {
    return false;
}

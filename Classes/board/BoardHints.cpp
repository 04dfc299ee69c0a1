#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

void Board::shakeCandies() {}
bool Board::checkAndGetHints() {
    return false;
}
int Board::getSwapPossibilities(int*, int*) {
    return 0;
}
void Board::showHints() {}
void Board::clearHints(bool) {}

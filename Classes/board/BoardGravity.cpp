#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

int g_boardMap[90];
CandySprite* Board::queryVerticalDrop(int, int, CandyPath*) {
    return nullptr;
}
CandySprite* Board::queryDiagonalDrop(int, int, CandyPath*) {
    return nullptr;
}
int Board::simulateVerticalDrop() {
    return 0;
}
int Board::simulateDiagonalDrop() {
    return 0;
}
bool Board::dropCandies() {
    return false;
}
void Board::notifyCandyMoveStart(CandySprite*, Cell*) {}
void Board::notifyCandyMoveEnd(CandySprite*, Cell*) {}

#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

int g_scoreList[180];
int g_rankList[180];
bool Board::explodeCandies() {
    return false;
}
void Board::explodeCandyList(CandyList&) {}
bool Board::explodeCandyByFunction(CandySprite*, ExplosionReason, ConvertTo, int) {
    return false;
}
void Board::explodeCandy(CandySprite*, ExplosionReason, ConvertTo) {}
CandySprite* Board::convertCandy(CandySprite*, ConvertTo) {
    return nullptr;
}
CandySprite* Board::convertCandy(CandySprite*, BoosterType) {
    return nullptr;
}
int Board::existOnLine(CandySprite*, CandySprite*, CandySprite*) const {
    return 0;
}
int Board::getExplosionPossibilities(int*, int*) {
    return 0;
}
void Board::clearCandiesReserved() {}
void Board::showScoreLabel(int, const qz::Vec2&, int) {}

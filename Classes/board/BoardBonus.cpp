#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.
bool Board::bonusConverted = false;
void Board::startEndedAnimation() {}
void Board::endEndedAnimation() {}
void Board::startBonusTime() {}
void Board::updateBonusTime(float) {}
void Board::stepBonusTime(float) {}
void Board::endBonusTime() {}

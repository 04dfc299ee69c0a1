#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

bool Board::onTouchBegan(qz::Touch*, qz::Event*) {
    return false;
}
void Board::onTouchMoved(qz::Touch*, qz::Event*) {}
void Board::onTouchEnded(qz::Touch*, qz::Event*) {}
void Board::onTouchCancelled(qz::Touch*, qz::Event*) {}
Direction Board::getDirection(const qz::Vec2&) {
    return Direction::None;
}
int Board::canSwapCandies(const IntVec2&, Direction, CandySprite**, bool, bool, int*) {
    return -1;
}
int Board::canBeBroken(IntVec2, CandyList*, bool, int*) {
    return 0;
}
int Board::canBeBroken(int, int) {
    return 0;
}
void Board::swapCandiesInternal(CandySprite*, CandySprite*) {}
void Board::playSwapAnimation(CandySprite*, CandySprite*, std::function<void()>) {}
void Board::playNoSwapAnimation(CandySprite*, CandySprite*, std::function<void()>) {}

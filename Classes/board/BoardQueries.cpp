#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.

bool Board::addAliveCandyAt(int, int, List<CandySprite*>&, bool) {
    return false;
}
int Board::getAliveCandies(const std::function<bool(CandyAndTargetID)>&, List<CandySprite*>&) {
    return 0;
}
int Board::getAliveCandies(CandyAndTargetID, List<CandySprite*>&) {
    return 0;
}
int Board::getAliveCandies2(const std::function<bool(CandySprite*)>&, List<CandySprite*>&) {
    return 0;
}
int Board::getAliveCandiesAtRow(int, int, List<CandySprite*>&, bool) {
    return 0;
}
void Board::getAliveCandiesAtRow(int, const std::function<bool(CandySprite*)>&,
                                 List<CandySprite*>&) {}
int Board::getAliveCandiesAtCol(int, int, List<CandySprite*>&, bool) {
    return 0;
}
int Board::getAliveCandiesAtCross(int, int, List<CandySprite*>&, bool) {
    return 0;
}
int Board::getAliveCandiesAtBigCross(int, int, int, int, List<CandySprite*>&) {
    return 0;
}
CandySprite* Board::getJustTopCandy(CandySprite*, bool&) {
    return nullptr;
}
void Board::getNeighborCandies(List<CandySprite*>&, List<CandySprite*>&) {}

#include "board/Board.h"

// PLACEHOLDER: replaced by its owner.
void Board::showEffect(qz::Node*, const qz::Vec2&, float, float, bool, std::function<void()>) {}

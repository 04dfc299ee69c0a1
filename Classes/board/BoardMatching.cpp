/*
 * Turns touches into swaps and finds the lines of one colour. A touch picks a candy, a drag or
 * release gives the direction, and canSwapCandies judges the swap: below zero it is impossible,
 * zero plays it there and back, above zero it is carried out. The groups of a good swap are queued
 * in explosionLists before the animation, whose end makes the exchange real and sets the state to
 * Explode. canBeBroken is the line search that swaps, hints and cascades share. acceptingInput
 * stays false while a swap is being played.
 */
#include "board/Board.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "board/CandySprite.h"
#include "core/CandyList.h"
#include "data/SoundManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Touch.h"
#include "scene/GameState.h"

namespace {

// Also ranks the swap in the hint search, where a line of three scores 3.
constexpr int kSpecialPair = 10;
constexpr int kGroupCapacity = 8;
// Counts the neighbours beside the centre candy, so the shortest line has three candies.
constexpr int kMinLine = 2;
constexpr float kSwapTime = 0.12f;
// How far a refused candy leans towards its partner, and how the partner squashes meanwhile.
constexpr float kNudge = 0.3f;
constexpr float kSquashWide = 1.15f;
constexpr float kSquashNarrow = 0.82f;
constexpr auto kSoundMoveOk = SoundManager::play_moveOk;
constexpr auto kSoundMoveWrong = SoundManager::play_moveWrong;

bool inputOpen(const Board& board) {
    return !GameState::_isPaused && !GameState::_isEnded && board.state == Board::State::Waiting &&
           board.acceptingInput;
}

bool insideGrid(const Board& board, int row, int col) {
    return row >= 0 && row < board.rows && col >= 0 && col < board.cols;
}

// The candy the player may take or exchange at a position: on a playable cell that no cover
// holds, and movable; null otherwise.
CandySprite* movableCandyAt(Board& board, const IntVec2& position) {
    // Callers may pass any position; the arrays below must not be indexed before this test.
    if (!insideGrid(board, position.row, position.col)) {
        return nullptr;
    }
    const Cell& cell = board.cells[position.row][position.col];
    CandySprite* candy = board.candies[position.row][position.col];
    if (cell.isHole || cell.coverCount >= 1 || candy == nullptr || !candy->isMovable()) {
        return nullptr;
    }
    return candy;
}

bool isStripedOrAreaBomb(int id) {
    return isStripedCandy(id) || isAreaBombCandy(id);
}

// Pairs that set each other off instead of looking for lines.
bool isSpecialPair(int a, int b) {
    // Tried both ways round, since either candy may be the one dragged. A colour bomb needs a
    // coloured partner or a second bomb.
    auto bombWith = [](int bomb, int other) {
        return bomb == kCandyColorBomb && (isColoredCandy(other) || other == kCandyColorBomb);
    };
    return bombWith(a, b) || bombWith(b, a) || (isStripedOrAreaBomb(a) && isStripedOrAreaBomb(b));
}

// Whether the candy at (row, col) extends a line of `colour` (1-6); a lock does not stop a line.
// The colour is tested first: most neighbours fail there.
bool joinsLine(const Board& board, int row, int col, int colour) {
    const CandySprite* candy = board.candies[row][col];
    // A reserved candy belongs to a group already found or was just born, so it may not join
    // another.
    return candy != nullptr && candyColor(candy->type) == colour && !candy->reserved &&
           !candy->isMoving() && board.cells[row][col].iceLevel < 1;
}

// Counts outwards from the centre, which is not included, up to the first candy that does not fit.
// The grid test has to come first, as joinsLine indexes the arrays unchecked.
int countLine(const Board& board, const IntVec2& centre, int dRow, int dCol, int colour) {
    int count = 0;
    for (int row = centre.row + dRow, col = centre.col + dCol;
         insideGrid(board, row, col) && joinsLine(board, row, col, colour);
         row += dRow, col += dCol) {
        ++count;
    }
    return count;
}

// Queues the group found at `position` in `spare`, which is kept for the next search when
// nothing was found there.
int queueGroupAt(Board& board, List<CandyList*>& queue, const IntVec2& position,
                 bool specialAtFirst, CandyList*& spare) {
    if (spare == nullptr) {
        spare = new CandyList(kGroupCapacity);
    }
    const int size = board.canBeBroken(position, spare, false, nullptr);
    if (!spare->candies.isEmpty()) {
        spare->specialAtFirst = specialAtFirst;
        queue.add(spare);
        // The queue owns the list now; forgetting it here keeps the caller from deleting it.
        spare = nullptr;
    }
    return size;
}

// An animation's last step; an empty callback is allowed.
qz::CallFunc* callWhenDone(std::function<void()> onDone) {
    return qz::CallFunc::create([onDone = std::move(onDone)] {
        if (onDone) {
            onDone();
        }
    });
}

}  // namespace

// Returns true when a candy was picked up for a swap; the pick and its cell are kept for the move
// and release handlers.
bool Board::onTouchBegan(qz::Touch* touch, qz::Event*) {
    if (!inputOpen(*this)) {
        return false;
    }
    touchStart = convertToNodeSpace(touch->getLocation());
    if (!getInBoardPos(touchStart, &touchCell)) {
        return false;
    }
    CandySprite* touched = candies[touchCell.row][touchCell.col];
    if (selectedBooster != BoosterType::NoBooster && touched != nullptr) {
        const BoosterType armed = selectedBooster;
        // Used or refused, the booster is spent on this touch.
        useBooster(armed, touched);
        if (boosterDisarmed) {
            boosterDisarmed(armed);
        }
        selectedBooster = BoosterType::NoBooster;
    }
    // Looked up afresh, because a booster used above may have changed what lies in the cell.
    touchedCandy = movableCandyAt(*this, touchCell);
    return touchedCandy != nullptr;
}

void Board::onTouchMoved(qz::Touch* touch, qz::Event* event) {
    if (!inputOpen(*this) || touchedCandy == nullptr) {
        return;
    }
    // A long enough drag swaps without waiting for the finger to lift.
    if ((convertToNodeSpace(touch->getLocation()) - touchStart).length() >= cellSize.width * 0.5f) {
        onTouchEnded(touch, event);
    }
}

void Board::onTouchEnded(qz::Touch* touch, qz::Event*) {
    // Also stops the release that follows a drag: once the drag has started a swap, acceptingInput
    // is false, and after an impossible one no candy is held.
    if (!inputOpen(*this) || touchedCandy == nullptr) {
        return;
    }
    const Direction direction = getDirection(convertToNodeSpace(touch->getLocation()) - touchStart);
    // A release on the spot would pair the candy with itself; the pick stays for a further drag.
    if (direction == Direction::None) {
        return;
    }
    // Queues the groups right away, although the candies trade places in the grid only when the
    // animation ends.
    const int result = canSwapCandies(touchCell, direction, &swapPartner, true, true, nullptr);
    if (result < 0) {
        touchedCandy = nullptr;
        swapPartner = nullptr;
        return;
    }
    // A legal swap without a match: the hint is hidden but its pair kept, and input opens again
    // once the candies are back.
    if (result == 0) {
        clearHints(false);
        acceptingInput = false;
        SoundManager::playEffectSound(kSoundMoveWrong);
        playNoSwapAnimation(touchedCandy, swapPartner, [this] { acceptingInput = true; });
        return;
    }
    clearHints(true);
    acceptingInput = false;
    SoundManager::playEffectSound(kSoundMoveOk);
    // The candies are captured by value, so the callback does not depend on the two members it
    // clears. Unlike the refused swap, it leaves input closed.
    playSwapAnimation(touchedCandy, swapPartner, [this, a = touchedCandy, b = swapPartner] {
        swapCandiesInternal(a, b);
        touchedCandy = nullptr;
        swapPartner = nullptr;
        state = State::Explode;
        quietSteps = 0;
    });
}

// A cancelled touch counts as a release at its last position and may still swap.
void Board::onTouchCancelled(qz::Touch* touch, qz::Event* event) {
    onTouchEnded(touch, event);
}

// Whole units decide the axis and a tie goes to the vertical: (30.2, -12.5) is Right, (10, 10) is
// Up. Upwards is positive here, while row numbers grow downwards.
Direction Board::getDirection(const qz::Vec2& delta) {
    const int x = static_cast<int>(delta.x);
    const int y = static_cast<int>(delta.y);
    if (std::abs(x) > std::abs(y)) {
        return delta.x > 0.f ? Direction::Right : Direction::Left;
    }
    if (delta.y > 0.f) {
        return Direction::Up;
    }
    return delta.y < 0.f ? Direction::Down : Direction::None;
}

// Returns -1 when either candy cannot be exchanged, 0 when the swap brings nothing, kSpecialPair
// for two candies that set each other off, and otherwise the size of the larger group. With
// `queue` the finds go into explosionLists.
int Board::canSwapCandies(const IntVec2& from, Direction direction, CandySprite** partner,
                          bool queue, bool specialAtFirst, int* info) {
    IntVec2 to;
    CandySprite* a = movableCandyAt(*this, from);
    if (a == nullptr || !getNeighborPos(from, direction, &to)) {
        return -1;
    }
    CandySprite* b = movableCandyAt(*this, to);
    if (b == nullptr) {
        return -1;
    }
    // Set before the swap is judged, since a refused one needs the partner for its animation.
    if (partner != nullptr) {
        *partner = b;
    }
    if (isSpecialPair(a->type, b->type)) {
        if (queue) {
            auto* pair = new CandyList(2);
            pair->candies.add(a);
            pair->candies.add(b);
            pair->specialAtFirst = specialAtFirst;
            pair->direction = direction;
            explosionLists.add(pair);
        }
        // There is no line to describe, so the arms hold a single step towards the partner: a swap
        // to the right gives 0, 0, 0, 1 after the row and column.
        if (info != nullptr) {
            info[0] = from.row;
            info[1] = from.col;
            info[2] = direction == Direction::Up ? 1 : 0;
            info[3] = direction == Direction::Left ? 1 : 0;
            info[4] = direction == Direction::Down ? 1 : 0;
            info[5] = direction == Direction::Right ? 1 : 0;
        }
        return kSpecialPair;
    }
    // A line needs a coloured candy at its centre, so this swap cannot make one.
    if (!isColoredCandy(a->type) && !isColoredCandy(b->type)) {
        return 0;
    }
    // Tried in place and undone: the real exchange waits for the swap animation.
    swapCandiesInternal(a, b);
    int atFrom = 0;
    int atTo = 0;
    if (queue) {
        // A list the first search left empty serves the second; whatever is unused at the end is
        // deleted, and null is harmless.
        CandyList* spare = nullptr;
        atFrom = queueGroupAt(*this, explosionLists, from, specialAtFirst, spare);
        atTo = queueGroupAt(*this, explosionLists, to, specialAtFirst, spare);
        delete spare;
    } else {
        atFrom = canBeBroken(from, nullptr, false, nullptr);
        atTo = canBeBroken(to, nullptr, false, nullptr);
    }
    if (info != nullptr) {
        // Describes the larger group, with a tie going to `from`. When there is no group, `info`
        // keeps what the caller put in it.
        canBeBroken(atTo > atFrom ? to : from, nullptr, false, info);
    }
    // Queued lists hold the candies themselves, so undoing the trial does not spoil them. birthOf
    // reads their cells later, when the exchange has been made for good.
    swapCandiesInternal(a, b);
    return std::max(atFrom, atTo);
}

// Finds the group centred on one cell and returns its size, or 0. The centre's own ice and hole
// are not tested here; the shorter overload does that for the cascade search, whose positive
// scores alone lead back here.
int Board::canBeBroken(IntVec2 position, CandyList* list, bool reserve, int* info) {
    if (!insideGrid(*this, position.row, position.col)) {
        return 0;
    }
    CandySprite* centreCandy = candies[position.row][position.col];
    if (centreCandy == nullptr || centreCandy->reserved || !isColoredCandy(centreCandy->type)) {
        return 0;
    }
    const int colour = candyColor(centreCandy->type);
    const int up = countLine(*this, position, -1, 0, colour);
    const int left = countLine(*this, position, 0, -1, colour);
    const int down = countLine(*this, position, 1, 0, colour);
    const int right = countLine(*this, position, 0, 1, colour);
    const int vertical = up + down;
    const int horizontal = left + right;
    // The two arms of a direction count together. With one match above, one below and one to the
    // left, the column makes a group of 3 and the left candy is dropped.
    const bool column = vertical >= kMinLine;
    const bool row = horizontal >= kMinLine;
    if (!column && !row) {
        return 0;
    }
    if (info != nullptr) {
        info[0] = position.row;
        info[1] = position.col;
        info[2] = column ? up : 0;
        info[3] = row ? left : 0;
        info[4] = column ? down : 0;
        info[5] = row ? right : 0;
    }
    if (list == nullptr) {
        // Three across and three down share the centre: 1 + 2 + 2 = 5.
        return 1 + (row ? horizontal : 0) + (column ? vertical : 0);
    }
    List<CandySprite*>& group = list->candies;
    auto addColumn = [&] {
        for (int r = position.row - up; r <= position.row + down; ++r) {
            if (r != position.row) {
                group.add(candies[r][position.col]);
            }
        }
    };
    auto addRow = [&] {
        for (int c = position.col - left; c <= position.col + right; ++c) {
            if (c != position.col) {
                group.add(candies[position.row][c]);
            }
        }
    };
    // The longer part comes first; the first candies decide a striped candy's direction.
    group.add(centreCandy);
    // birthOf depends on this order. A column of four with one stray match beside it has vertical
    // 3 and horizontal 1, so the column follows the centre and the stray stays out.
    if (horizontal < vertical) {
        addColumn();
        if (row) {
            addRow();
        }
    } else {
        // The row needs no test: one direction has at least two, and here the horizontal one is
        // not the shorter.
        addRow();
        if (column) {
            addColumn();
        }
    }
    // Takes the centre along, so no later search can start from or pass through this group until
    // the marks are cleared.
    if (reserve) {
        for (CandySprite* candy : group) {
            candy->reserved = true;
        }
    }
    return group.count;
}

// Used to score every cell for cascades: a hole or an iced cell cannot be the centre of a group.
int Board::canBeBroken(int row, int col) {
    if (!insideGrid(*this, row, col) || cells[row][col].isHole || cells[row][col].iceLevel >= 1) {
        return 0;
    }
    return canBeBroken(IntVec2{row, col}, nullptr, false, nullptr);
}

// Exchanges the candies in the grid and in their own links, which must agree; the sprites do not
// move. A second call undoes the first. Both candies must sit in a cell.
void Board::swapCandiesInternal(CandySprite* a, CandySprite* b) {
    Cell* cellA = a->cell;
    Cell* cellB = b->cell;
    a->cell = cellB;
    b->cell = cellA;
    candies[cellA->row][cellA->col] = b;
    candies[cellB->row][cellB->col] = a;
}

void Board::playSwapAnimation(CandySprite* a, CandySprite* b, std::function<void()> onDone) {
    // Read before the moves begin, so that each candy heads for the place the other one left. Both
    // moves take equally long, so one callback is enough.
    const qz::Vec2 fromA = a->getPosition();
    a->runAction(qz::Sequence::create(qz::MoveTo::create(kSwapTime, b->getPosition()),
                                      callWhenDone(onDone)));
    b->runAction(qz::MoveTo::create(kSwapTime, fromA));
}

void Board::playNoSwapAnimation(CandySprite* a, CandySprite* b, std::function<void()> onDone) {
    const qz::Vec2 lean = (b->getPosition() - a->getPosition()) * kNudge;
    a->runAction(qz::Sequence::create(qz::MoveBy::create(kSwapTime, lean),
                                      qz::MoveBy::create(kSwapTime, -lean), callWhenDone(onDone)));
    // No sideways lean means a vertical swap. The partner is squashed along the push and widened
    // across it: pushed from the side, it goes to 0.82 in width and 1.15 in height, then back to
    // candyScale.
    const bool vertical = static_cast<int>(lean.x) == 0;
    const float squashX = candyScale * (vertical ? kSquashWide : kSquashNarrow);
    const float squashY = candyScale * (vertical ? kSquashNarrow : kSquashWide);
    b->runAction(qz::Sequence::create(qz::ScaleTo::create(kSwapTime, squashX, squashY),
                                      qz::ScaleTo::create(kSwapTime, candyScale)));
}

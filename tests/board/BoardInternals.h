/*
 * A window for tests onto the inside of one Board: it is built around a board and each accessor
 * reaches straight through to a member, with no copy or state of its own. Though the accessors are
 * const, some return plain references, so a test can change the board through a const
 * BoardInternals. The wrapper does not retain the board, which must outlive it.
 */
#pragma once

#include "board/Board.h"

// What the tests read and set inside a board that the game itself may not reach; each is the
// board's member of that name.
class BoardInternals {
  public:
    explicit BoardInternals(Board& board) : _board(board) {}

    // Static in Board, so a value set here is shared by every board and lasts beyond the one under
    // test.
    static bool& bonusConverted() { return Board::bonusConverted; }

    const List<CandySource*>& sources() const { return _board.sources; }
    const qz::Vec2& centre() const { return _board.centre; }
    const qz::Vec2& origin() const { return _board.origin; }
    // A mutable reference: changes to the list happen in the board itself.
    List<CandyList*>& explosionLists() const { return _board.explosionLists; }
    int& movingCount() const { return _board.movingCount; }
    CandySprite* touchedCandy() const { return _board.touchedCandy; }
    CandySprite* swapPartner() const { return _board.swapPartner; }
    int& comboCount() const { return _board.comboCount; }
    int& quietSteps() const { return _board.quietSteps; }
    bool& skipNextTurn() const { return _board.skipNextTurn; }
    bool boosterPlacing() const { return _board.boosterPlacing; }
    bool shaking() const { return _board.shaking; }
    int shufflesWithoutMove() const { return _board.shufflesWithoutMove; }

    qz::Layer* tileLayer() const { return _board.tileLayer; }
    qz::Layer* candyLayer() const { return _board.candyLayer; }
    qz::ClippingNode* candyClip() const { return _board.candyClip; }
    qz::Layer* borderLayer() const { return _board.borderLayer; }
    qz::Layer* paperLayer() const { return _board.paperLayer; }
    qz::Layer* iceLayer() const { return _board.iceLayer; }
    qz::Layer* lockLayer() const { return _board.lockLayer; }
    qz::Layer* markLayer() const { return _board.markLayer; }
    qz::Layer* scoreLayer() const { return _board.scoreLayer; }
    qz::ClippingNode* effectClip() const { return _board.effectClip; }

  private:
    Board& _board;
};

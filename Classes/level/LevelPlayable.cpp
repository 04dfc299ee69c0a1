/*
 * Looks for conditions that make a level impossible to play or win: in its board, its goals, its
 * budget and its colours. The checks run in that order and append to one shared list, so a tool
 * can show all the faults at once. firstFault takes the front of the list, so the order of the
 * checks also decides which message is given when several apply. The level is only read, and the
 * goals tested are the initial ones, not those of the current play.
 */
#include "level/LevelPlayable.h"

#include <cstdint>

#include "level/Level.h"

namespace LevelPlayable {

namespace {

// A turn has to wait for at least four quiet frames before the next swap.
constexpr int64_t kTurnsPerSecond = 15;
// The most a single piece can count towards a goal: a cake's five stages.
constexpr int64_t kMostCountPerPiece = 5;

// Coordinates off the board answer false, so callers can probe neighbours without testing the
// edges first. A playable cell counts whatever its lock or layers, unless it holds a chocolate
// source.
bool holdsMovable(const Level& level, int row, int col) {
    if (row < 0 || col < 0 || row >= level.height || col >= level.width) {
        return false;
    }
    const CellInfo& cell = level.cells[row][col];
    return !cell.isHole && cell.candyId != kCandyChocolateSource;
}

// Chocolate sources are counted here, although holdsMovable leaves them out.
int playableCells(const Level& level) {
    int count = 0;
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            count += level.cells[row][col].isHole ? 0 : 1;
        }
    }
    return count;
}

// A match needs three cells in a line; without one, only a special candy beside another can
// ever be swapped.
bool swapCanEverHappen(const Level& level) {
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            if (!holdsMovable(level, row, col)) {
                continue;
            }
            // Looking right and down is enough, since a line of three is found from its leftmost
            // or topmost cell.
            if ((holdsMovable(level, row, col + 1) && holdsMovable(level, row, col + 2)) ||
                (holdsMovable(level, row + 1, col) && holdsMovable(level, row + 2, col))) {
                return true;
            }
            // All four sides are tried because the neighbour need not be special itself, so the
            // pair might not be found from the other cell.
            if (isSpecialCandy(level.cells[row][col].candyId) &&
                (holdsMovable(level, row - 1, col) || holdsMovable(level, row + 1, col) ||
                 holdsMovable(level, row, col - 1) || holdsMovable(level, row, col + 1))) {
                return true;
            }
        }
    }
    return false;
}

void checkBudget(const Level& level, std::vector<Fault>& found) {
    // The reader cuts only budgets that are too large, so zero, negative and absent values arrive
    // here; an absent one reads as 0.
    if (level.moveCount <= 0) {
        found.push_back({"movecount", std::to_string(level.moveCount) +
                                          " gives the player no limit at all; give the number of " +
                                          (level.isMoveLimited ? "moves" : "seconds") +
                                          ", above 0"});
    }
}

void checkGoals(const Level& level, int cells, std::vector<Fault>& found) {
    if (level.targetCount == 0) {
        found.push_back({"targets",
                         "the level has no goal, so it is won before the first move; give an "
                         "entry a goal and a count above 0"});
        return;
    }
    // With no turns or no cells the bound would be 0 or less and every goal would look
    // unreachable. The board and budget checks name the real cause instead.
    if (level.moveCount <= 0 || cells == 0) {
        return;
    }
    const int64_t turns =
        level.isMoveLimited ? level.moveCount : int64_t{level.moveCount} * kTurnsPerSecond;
    // A deliberately high ceiling, so only counts that are out of reach are refused, not hard
    // ones. Ten moves on 81 cells give 81 * 501 * 5 = 202905 a turn and 2029050 in all. The sum
    // needs 64 bits: 3600 seconds on 90 cells give 54000 * 225450, about 12 billion.
    const int64_t perTurn = int64_t{cells} * (kMaxCascadesPerTurn + 1) * kMostCountPerPiece;
    const int64_t most = turns * perTurn;
    for (int i = 0; i < level.targetCount; ++i) {
        const LevelTarget& goal = level.initialTargets[i];
        // Each goal is measured alone against the ceiling; several goals together are not added
        // up.
        if (goal.count > most) {
            found.push_back(
                {"targets", "goal " + std::to_string(goal.id) + " x " + std::to_string(goal.count) +
                                " can never be met: " + std::to_string(level.moveCount) +
                                (level.isMoveLimited ? " moves" : " seconds") +
                                " on this board collect at most " + std::to_string(most) +
                                "; lower the count"});
        }
    }
}

void checkBoard(const Level& level, int cells, std::vector<Fault>& found) {
    // A board of holes would fail the swap test as well, so it gets only this more exact message.
    if (cells == 0) {
        found.push_back({"cells",
                         "every cell in use is a hole, so there is nothing to play; make some "
                         "cells playable"});
    } else if (!swapCanEverHappen(level)) {
        found.push_back({"cells",
                         "no three playable cells stand in a line and no special candy stands "
                         "beside a candy, so no swap can ever be made; widen the board or fill "
                         "its holes"});
    }
}

}  // namespace

std::vector<Fault> faults(const Level& level) {
    std::vector<Fault> found;
    const int cells = playableCells(level);
    checkBoard(level, cells, found);
    checkGoals(level, cells, found);
    checkBudget(level, found);
    // Counts the colours, not the number in the file: a value of 7 gives three colours and passes,
    // while 9 gives colours 1 and 4 and is refused.
    if (level.colorCount < 3) {
        found.push_back({"color", "the level has " + std::to_string(level.colorCount) +
                                      " colours; the fill needs at least 3 to avoid lines at the "
                                      "start (colour k adds 2^(k-1), e.g. 15 for colours 1-4)"});
    }
    return found;
}

std::string firstFault(const Level& level) {
    const std::vector<Fault> found = faults(level);
    return found.empty() ? std::string() : found.front().key + ": " + found.front().what;
}

}  // namespace LevelPlayable

/*
 * Keeps the state of one level in play: moves or time left, score, targets and the supply of new
 * candies. init() reads the level data, initConstruct() then links portals and works out where
 * candies enter and stop, and reset() copies the starting values into the live ones, so a replay
 * needs no second read. Turns and ticks lower one shared counter, while score and target changes
 * are reported through optional callbacks. New candies are drawn from the level's colours or from
 * a queue of pending drops, metered by an allowance.
 */
#include "level/Level.h"

#include "core/Math.h"
#include "level/LevelReader.h"

namespace {
// A level with one or two colours could otherwise redraw for ever while avoiding both.
constexpr int kMaxRedraws = 64;
}  // namespace

Level::Level() = default;

bool Level::init(int levelNumber, const rapidjson::Value& object, std::string* problem) {
    number = levelNumber;
    if (!LevelReader(object).readInto(*this, problem)) {
        return false;
    }
    onTargetChanged = nullptr;
    onScoreChanged = nullptr;
    initConstruct();
    reset();
    return true;
}

void Level::reset() {
    isLimitReached = false;
    movesLeft = moveCount;
    score = 0;
    for (int i = 0; i < targetCount; ++i) {
        targets[i] = initialTargets[i];
    }
    generatedCount = 0;
    for (int& produced : generatedById) {
        produced = 0;
    }
    pendingDrops.clear();
    for (int i = 0; i < targetCount; ++i) {
        const LevelTarget& target = targets[i];
        if (target.id == kCandyDrop1 || target.id == kCandyDrop2) {
            // A target count of 3 queues three entries, so the generator can't hand out more drops
            // than the targets ask for.
            for (int k = 0; k < target.count; ++k) {
                pendingDrops.add(target.id);
            }
        }
    }
    dropAllowance = 1;
    // Listeners don't survive a reset; whoever shows the level must attach them again afterwards.
    onTargetChanged = nullptr;
    onScoreChanged = nullptr;
}

bool Level::isSuccess() const {
    for (int i = 0; i < targetCount; ++i) {
        if (targets[i].count > 0) {
            return false;
        }
    }
    return true;
}

int Level::getStar() const {
    // Tested from the highest star down, so the thresholds must rise. With 100, 200 and 300, a
    // score of 250 fails the third and returns 2.
    for (int stars = kStarCount; stars > 0; --stars) {
        if (score >= starScores[stars - 1]) {
            return stars;
        }
    }
    return 0;
}

void Level::addScore(int points) {
    score += points;
    if (onScoreChanged) {
        onScoreChanged(score);
    }
}

void Level::onNewTurn() {
    // The counter means turns here and ticks in onTick(), and each method ignores the other's
    // levels. Stopping at 0 keeps later calls from lowering it further.
    if (!isMoveLimited || movesLeft <= 0) {
        return;
    }
    if (--movesLeft == 0) {
        isLimitReached = true;
    }
}

void Level::onTick() {
    if (isMoveLimited || movesLeft <= 0) {
        return;
    }
    if (--movesLeft == 0) {
        isLimitReached = true;
    }
}

int Level::getAcceptableTarget(CandyAndTargetID id) const {
    for (int i = 0; i < targetCount; ++i) {
        // A target that has been met is passed over, so a second one accepting the same candy
        // takes its place.
        if (targets[i].count > 0 && targets[i].isAcceptable(id)) {
            return i;
        }
    }
    return -1;
}

void Level::onCandyAcquired(CandyAndTargetID id) {
    int index = getAcceptableTarget(id);
    // accept() stands before the listener test so that it runs whether or not anyone is listening.
    if (index >= 0 && targets[index].accept(id) && onTargetChanged) {
        onTargetChanged(index, targets[index].count);
    }
}

void Level::addTarget(CandyAndTargetID id, int delta) {
    int index = getAcceptableTarget(id);
    if (index >= 0 && targets[index].add(id, delta) && onTargetChanged) {
        onTargetChanged(index, targets[index].count);
    }
}

void Level::notifyDrop(int n) {
    dropAllowance += n;
}

CellInfo* Level::findHoleEnter(int k) {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            CellInfo& cell = cells[row][col];
            if (!cell.isHole && cell.portalEnterId == k) {
                return &cell;
            }
        }
    }
    return nullptr;
}

CellInfo* Level::findHoleOut(int k) {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            CellInfo& cell = cells[row][col];
            if (!cell.isHole && cell.portalExitId == k) {
                return &cell;
            }
        }
    }
    return nullptr;
}

bool Level::isBlockingFromAbove(int row, int col) const {
    // Counting the outside as blocked lets cellNeedsSource ask about both diagonals at the board's
    // edges.
    if (!isInside(row, col)) {
        return true;
    }
    const CellInfo& cell = cells[row][col];
    return cell.isHole ? !cell.passThrough : cell.candyId == kCandyChocolateSource;
}

bool Level::isOpenToTheTop(int row, int col) const {
    for (int above = row - 1; above >= 0; --above) {
        const CellInfo& cell = cells[above][col];
        // Reads passThrough as it stands now, so holes already closed for earlier cells count as
        // shut.
        if (!cell.isHole || !cell.passThrough) {
            return false;
        }
    }
    return true;
}

// Candies stop falling at the first hole of the run that loses its pass-through.
void Level::blockHolesFrom(int row, int col, int step) {
    // Starts one cell away and ends at the first playable cell or the edge, so only the run of
    // holes next to the cell changes. A step of -1 goes up, +1 down.
    for (int r = row + step; isInside(r, col) && cells[r][col].isHole; r += step) {
        cells[r][col].passThrough = false;
    }
}

bool Level::cellNeedsSource(int row, int col) const {
    const CellInfo& cell = cells[row][col];
    if (cell.dropEnter) {
        return true;
    }
    if (cell.dropBox) {
        return false;
    }
    if (row == 0 || isOpenToTheTop(row, col)) {
        return true;
    }
    // A cell can be fed from straight above or from either diagonal, so it needs its own source
    // once all three are shut.
    return isBlockingFromAbove(row - 1, col) && isBlockingFromAbove(row - 1, col - 1) &&
           isBlockingFromAbove(row - 1, col + 1);
}

int Level::borderMaskOf(int row, int col) const {
    struct Side {
        Direction direction;
        int dRow;
        int dCol;
    };
    static constexpr Side kSides[] = {{Direction::Up, -1, 0},
                                      {Direction::Left, 0, -1},
                                      {Direction::Down, 1, 0},
                                      {Direction::Right, 0, 1}};
    bool hole = cells[row][col].isHole;
    int mask = 0;
    for (const Side& side : kSides) {
        int r = row + side.dRow;
        int c = col + side.dCol;
        bool inside = isInside(r, c);
        // A hole marks sides touching a playable cell; a playable cell marks sides facing a hole
        // or the outside. The board's outer edge is therefore marked by playable cells alone.
        bool marked = hole ? inside && !cells[r][c].isHole : !inside || cells[r][c].isHole;
        if (marked) {
            mask = mask | side.direction;
        }
    }
    return mask;
}

void Level::initConstruct() {
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            CellInfo& cell = cells[row][col];
            if (!cell.isHole) {
                // A portal number without a matching other end is cleared, which leaves an
                // ordinary cell.
                if (cell.portalEnterId > 0) {
                    cell.portalPartner = findHoleOut(cell.portalEnterId);
                    if (cell.portalPartner) {
                        cell.dropBox = false;
                    } else {
                        cell.portalEnterId = 0;
                    }
                }
                if (cell.portalExitId > 0) {
                    cell.portalPartner = findHoleEnter(cell.portalExitId);
                    if (cell.portalPartner) {
                        cell.dropEnter = false;
                    } else {
                        cell.portalExitId = 0;
                    }
                }
                // Candies leave the column here, so the holes below must not pass them on. This
                // follows the portal checks because they may have changed both values.
                if (cell.portalEnterId > 0 || cell.dropBox) {
                    blockHolesFrom(row, col, +1);
                }
                if (cell.portalExitId > 0) {
                    // The portal feeds this cell, so the holes above are closed and no source is
                    // needed.
                    blockHolesFrom(row, col, -1);
                    cell.needsSource = false;
                } else {
                    cell.needsSource = cellNeedsSource(row, col);
                    if (cell.needsSource) {
                        blockHolesFrom(row, col, -1);
                    }
                }
            }
            cell.borderMask = borderMaskOf(row, col);
        }
    }
}

int Level::getRandomColor() const {
    if (colorCount == 0) {
        return 0;
    }
    return colors[Math::random(colorCount)];
}

int Level::drawColorAvoiding(int first, int avoidA, int avoidB) const {
    int color = first;
    // Gives up after 64 redraws, so an avoided colour can still be returned, as when the level has
    // only that one.
    for (int draws = 0; draws < kMaxRedraws && (color == avoidA || color == avoidB); ++draws) {
        color = colors[Math::random(colorCount)];
    }
    return color;
}

int Level::generateNewColor(int avoidA, int avoidB) {
    if (colorCount == 0) {
        return 0;
    }
    int color = drawColorAvoiding(colors[Math::random(colorCount)], avoidA, avoidB);
    onGenerateNewCandy(static_cast<CandyAndTargetID>(color));
    return color;
}

CandyAndTargetID Level::generateNewCandy(bool noDrop, int avoidA, int avoidB) {
    CandyAndTargetID result = kCandyNone;
    // The random draw comes last, so it is made only when a drop is allowed and waiting.
    if (!noDrop && dropAllowance > 0 && !pendingDrops.isEmpty() && Math::random(3) == 1) {
        int index = Math::random(pendingDrops.count);
        result = pendingDrops[index];
        pendingDrops.removeAt(index);
        --dropAllowance;
    } else {
        // Moving cakes add one number to the draw: with 5 colours it runs from 0 to 5, and 5 means
        // the cake.
        int r = Math::random(colorCount + (generateMoving ? 1 : 0));
        if (generateMoving && r == colorCount) {
            result = kCandyMovingCake;
        } else if (colorCount > 0) {
            result = static_cast<CandyAndTargetID>(drawColorAvoiding(colors[r], avoidA, avoidB));
        }
    }
    onGenerateNewCandy(result);
    return result;
}

void Level::onGenerateNewCandy(CandyAndTargetID id) {
    // Also keeps the identifier within generatedById.
    if (id == kCandyNone || id < 0 || id >= kCandyIdLimit) {
        return;
    }
    ++generatedCount;
    ++generatedById[id];
}

void Level::onInitCandySpawn(CandyAndTargetID id) {
    if (id != kCandyDrop1 && id != kCandyDrop2) {
        return;
    }
    // A drop placed at the start uses up one pending entry, so it isn't generated again. The zero
    // allowance then holds back further drops until notifyDrop() raises it.
    int index = pendingDrops.indexOf(id);
    if (index >= 0) {
        pendingDrops.removeAt(index);
    }
    dropAllowance = 0;
}

void Level::selectBoosters(int n) {
    selectedBoosters.clear();
    // The loop includes extra itself, so n = 3 gives one to three boosters, and the same one may
    // repeat.
    int extra = Math::random(n);
    for (int i = 0; i <= extra; ++i) {
        selectedBoosters.add(Math::random(3));
    }
}

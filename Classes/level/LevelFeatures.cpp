/*
 * Turns a level's goals, cells and limit into a set of feature bits, and picks the tip for a
 * feature the player has not met in a lower-numbered level. The bits from goals, cells and the
 * candies in them are ORed together by of(). To find a tip, tipFor() runs of() on the earlier
 * levels too, removes their bits and walks kTips for the first one left. Nothing is kept between
 * calls, so the earlier levels are built anew each time.
 */
#include "level/LevelFeatures.h"

#include <memory>

#include "core/CandyKinds.h"
#include "core/GameTypes.h"
#include "level/Level.h"
#include "level/LevelManager.h"

namespace LevelFeatures {
namespace {

struct Tip {
    Feature feature;
    const char* line;
};

// The order is the priority: a level that brings both Striped and Ice shows the striped line. A
// feature without an entry here would never produce a tip.
const Tip kTips[] = {
    {ColourGoal, "Match candies to collect them"},
    {Striped, "Match 4 in a row for a striped candy"},
    {AreaBomb, "Match in an L or a T for a bomb"},
    {ColourBomb, "Swap the colour bomb with a candy"},
    {Paper, "Match on the paper to clear it"},
    {Ice, "Match on the ice to clear it"},
    {Lock, "Match locked candies to free them"},
    {Chocolate, "Clear the chocolate before it spreads"},
    {Cake, "Match beside the cakes to eat them"},
    {TimeBomb, "Clear the bombs before they go off"},
    {Ingredient, "Bring the ingredients down"},
    {Pig, "Clear the pigs before they climb out"},
    {MovingCake, "Match beside the moving cakes"},
    {Portal, "Candies pass through the portals"},
    {Timed, "Meet the goals before time runs out"},
};

bool within(int id, int low, int high) {
    return id >= low && id <= high;
}

unsigned ofGoal(int id) {
    if (isColourGoal(id)) {
        return ColourGoal;
    }
    switch (id) {
        case kTargetAnyStriped:
            return Striped;
        case kTargetAnyAreaBomb:
            return AreaBomb;
        case kTargetAnyPig:
            return Pig;
        case kCandyChocolate:
            return Chocolate;
        case kCandyCakeLastStage:
            return Cake;
        case kCandyMovingCake:
            return MovingCake;
        case kCandyDrop1:
        case kCandyDrop2:
            return Ingredient;
        default:
            return 0;
    }
}

unsigned ofCandy(int id) {
    // One range spans both stripe directions, which relies on the column ids lying above the row
    // ids.
    if (within(id, kCandyRowStripeBase + 1, colouredLast(kCandyColumnStripeBase))) {
        return Striped;
    }
    if (within(id, kCandyAreaBombBase + 1, colouredLast(kCandyAreaBombBase))) {
        return AreaBomb;
    }
    if (within(id, kCandyTimeBombBase + 1, colouredLast(kCandyTimeBombBase))) {
        return TimeBomb;
    }
    if (within(id, kCandyPigBase + 1, colouredLast(kCandyPigBase))) {
        return Pig;
    }
    // Cake stages are numbered downwards, so the last stage is the low end of the range.
    if (within(id, kCandyCakeLastStage, kCandyCakeFirstStage)) {
        return Cake;
    }
    switch (id) {
        case kCandyColorBomb:
            return ColourBomb;
        case kCandyMovingCake:
            return MovingCake;
        case kCandyChocolate:
        case kCandyChocolateSource:
            return Chocolate;
        case kCandyDrop1:
        case kCandyDrop2:
            return Ingredient;
        default:
            return 0;
    }
}

unsigned ofCell(const CellInfo& cell) {
    // The candy gives at most one bit, while the layers are independent of it: a striped candy,
    // locked and on ice, gives Striped, Ice and Lock together.
    unsigned found = ofCandy(cell.candyId);
    if (cell.paperLevel > 0) {
        found |= Paper;
    }
    if (cell.iceLevel > 0) {
        found |= Ice;
    }
    if (cell.locked) {
        found |= Lock;
    }
    if (cell.isPortalEntrance() || cell.isPortalExit()) {
        found |= Portal;
    }
    return found;
}

}  // namespace

unsigned of(const Level& level) {
    unsigned found = level.isMoveLimited ? 0u : unsigned{Timed};
    if (level.generateMoving) {
        found |= MovingCake;
    }
    for (int i = 0; i < level.targetCount; ++i) {
        // Reads the goals as the file gave them, so the result does not change as goals are met
        // during play.
        if (level.initialTargets[i].count > 0) {
            found |= ofGoal(level.initialTargets[i].id);
        }
    }
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            if (!level.cells[row][col].isHole) {
                found |= ofCell(level.cells[row][col]);
            }
        }
    }
    return found;
}

std::string tipFor(const Level& level, const LevelManager& catalogue) {
    unsigned known = 0;
    // Level numbers start at 1 and indexes at 0: for level 4 this visits indexes 0 to 2, which are
    // levels 1 to 3.
    for (int index = 0; index + 1 < level.number; ++index) {
        // The caller owns what getLevel returns. A level that cannot be played comes back null,
        // and its features stay unknown.
        const std::unique_ptr<Level> earlier(catalogue.getLevel(index));
        if (earlier != nullptr) {
            known |= of(*earlier);
        }
    }
    // If this level has ColourGoal, Striped and Paper (1 + 2 + 16 = 19) and 17 is known, 2 is left
    // and the striped line is returned.
    const unsigned fresh = of(level) & ~known;
    for (const Tip& tip : kTips) {
        if ((fresh & tip.feature) != 0) {
            return tip.line;
        }
    }
    return "";
}

}  // namespace LevelFeatures

#include "harness/LintGoals.h"

#include <string>
#include <vector>

#include "core/CandyKinds.h"
#include "harness/LintJson.h"
#include "harness/LintReach.h"
#include "harness/LintReport.h"
#include "level/Level.h"
#include "level/LevelPlayable.h"

namespace {
// What stands on the board at the start, inside the rows and columns in use.
struct Inventory {
    int byId[kCandyIdLimit] = {};
    int byFixedColor[Level::kMaxColors + 1] = {};
    int locks = 0;
    int paperLayers = 0;
    int cakeStages = 0;
    int pigs = 0;
    bool dropCanBeCollected = false;
};

Inventory takeInventory(const Level& level, const LintReach& reach) {
    Inventory inventory;
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            const CellInfo& cell = level.cells[row][col];
            if (cell.isHole) {
                continue;
            }
            int id = cell.candyId;
            ++inventory.byId[id];
            // Time bombs and pig candies get a random colour at the start.
            if (!isTimeBombCandy(id) && !isPigCandy(id)) {
                ++inventory.byFixedColor[candyColor(id)];
            }
            inventory.pigs += isPigCandy(id) ? 1 : 0;
            inventory.locks += cell.locked ? 1 : 0;
            inventory.paperLayers += cell.paperLevel;
            if (id >= kCandyCakeLastStage && id <= kCandyCakeFirstStage) {
                inventory.cakeStages += id - kCandyMovingCake;
            }
            bool collects = cell.dropBox || (row == level.height - 1 && cell.portalEnterId == 0);
            inventory.dropCanBeCollected =
                inventory.dropCanBeCollected || (collects && reach.reached(row, col));
        }
    }
    return inventory;
}

// As "1-6, 72, ... or 88".
std::string goalsInLevelFiles() {
    std::vector<int> ids;
    for (const GoalKind& goal : kGoalKinds) {
        if (goal.inLevelFiles) {
            ids.push_back(goal.id);
        }
    }
    std::string text = std::to_string(kCandyColorFirst) + "-" + std::to_string(kCandyColorLast);
    for (size_t i = 0; i < ids.size(); ++i) {
        text += (i + 1 == ids.size() ? " or " : ", ") + std::to_string(ids[i]);
    }
    return text;
}

bool generatesColor(const Level& level, int color) {
    for (int i = 0; i < level.colorCount; ++i) {
        if (level.colors[i] == color) {
            return true;
        }
    }
    return false;
}

// What keeps the goal from being met, or "" when nothing does.
std::string unmeetable(const LevelTarget& goal, const Level& level, const Inventory& inventory) {
    int id = goal.id;
    int need = goal.count;
    auto tooFew = [need](int have, const std::string& what, const std::string& fix) {
        return have >= need ? std::string()
                            : "needs " + std::to_string(need) + " but the board has only " +
                                  std::to_string(have) + " " + what + "; " + fix;
    };
    if (isColourGoal(id)) {
        if (generatesColor(level, id)) {
            return "";
        }
        return tooFew(
            inventory.byFixedColor[id],
            "fixed candies of colour " + std::to_string(id) + " and the level never makes more",
            "add " + std::to_string(1 << (id - 1)) + " to \"color\" or lower the count");
    }
    switch (id) {
        case kCandyMovingCake:
            return level.generateMoving ? ""
                                        : tooFew(inventory.byId[id], "moving cakes (72)",
                                                 "set \"generateMoving\" to true or place more");
        case kCandyCakeLastStage:
            return tooFew(inventory.cakeStages, "cake stages (73 counts 1 ... 77 counts 5)",
                          "place more cakes or lower the count");
        case kCandyChocolate:
            return inventory.byId[kCandyChocolate] + inventory.byId[kCandyChocolateSource] > 0
                       ? ""
                       : "needs chocolate but the board has no chocolate (78) and no chocolate "
                         "source (81); place one";
        case kCandyDrop1:
        case kCandyDrop2:
            return inventory.dropCanBeCollected
                       ? ""
                       : "ingredients are collected only in a drop box (cell code ending in 4) "
                         "or in the bottom row, and no candy can reach either; add a drop box "
                         "or open the bottom row";
        case kTargetAnyPig:
            return inventory.pigs > 0
                       ? ""
                       : "needs pig candies but none stands on the board (51-56); place some";
        case kCandyLock:
            return tooFew(inventory.locks, "locks",
                          "lock more cells (add 1000) or lower the count");
        case kCandyPaper1:
            return tooFew(inventory.paperLayers, "paper layers",
                          "add paper (3 or 6 in the hundreds digit) or lower the count");
        default:
            return "";
    }
}

void lintTargets(const rapidjson::Value& object, const Level& level, const LintReach& reach,
                 LintReport& report) {
    const rapidjson::Value* entries = memberOf(&object, "targets");
    Inventory inventory = takeInventory(level, reach);
    int kept = 0;
    for (int i = 0; i < Level::kMaxTargets; ++i) {
        const rapidjson::Value* entry = elementOf(entries, static_cast<rapidjson::SizeType>(i));
        int id = wholeNumberOrZero(memberOf(entry, "target"));
        int n = wholeNumberOrZero(memberOf(entry, "count"));
        if (n <= 0) {
            continue;
        }
        std::string key = "targets[" + std::to_string(i) + "]";
        // The game keeps the goals it counts in file order.
        if (kept < level.targetCount && level.initialTargets[kept].id == id) {
            std::string why = unmeetable(level.initialTargets[kept++], level, inventory);
            if (!why.empty()) {
                report.error(key, "goal " + std::to_string(id) + " x " + std::to_string(n) +
                                      " cannot be met: " + why);
            }
        } else {
            report.error(key + ".target",
                         std::to_string(id) +
                             " is not a goal the game counts, so the entry is dropped; use " +
                             goalsInLevelFiles());
        }
    }
}
}  // namespace

void lintLevelGoals(const rapidjson::Value& object, const Level& level, const LintReach& reach,
                    LintReport& report) {
    lintTargets(object, level, reach, report);
    const int usable =
        level.isMoveLimited ? LevelPlayable::kMaxMoveBudget : LevelPlayable::kMaxTimeBudget;
    if (wholeNumberOrZero(memberOf(&object, "movecount")) > usable) {
        report.warning("movecount",
                       "is more than a player can use; the game gives " + std::to_string(usable) +
                           (level.isMoveLimited ? " moves" : " seconds") + ", give at most that");
    }
    const int* stars = level.starScores;
    if (!(stars[0] < stars[1] && stars[1] < stars[2])) {
        report.error("scores", "the star thresholds " + std::to_string(stars[0]) + ", " +
                                   std::to_string(stars[1]) + ", " + std::to_string(stars[2]) +
                                   " must rise from one star to three");
    } else if (stars[0] <= 0) {
        report.warning("scores", "the first star needs no points (" + std::to_string(stars[0]) +
                                     "); give it a threshold above 0");
    }
    int bits = wholeNumberOrZero(memberOf(&object, "color"));
    const int everyColour = (1 << Level::kMaxColors) - 1;
    if (bits < 0 || bits > everyColour) {
        report.warning("color", std::to_string(bits) +
                                    " sets bits beyond the six colours, which are ignored; use 0-" +
                                    std::to_string(everyColour) + " (colour k adds 2^(k-1))");
    }
    for (const LevelPlayable::Fault& fault : LevelPlayable::faults(level)) {
        report.error(fault.key, fault.what);
    }
}

#include "harness/LintBoard.h"

#include <string>
#include <vector>

#include "core/CandyKinds.h"
#include "effects/SpawnManager.h"
#include "harness/LintJson.h"
#include "harness/LintReach.h"
#include "harness/LintReport.h"
#include "level/Level.h"

namespace {
std::string at(const char* key, int row, int col) {
    return std::string(key) + "[" + std::to_string(row) + "][" + std::to_string(col) + "]";
}

void lintCandy(const CellInfo& cell, LintReport& report) {
    std::string key = at("candies", cell.row, cell.col);
    int id = cell.candyId;
    if (cell.isHole) {
        if (id != kCandyNone && id != kCandyCodeEmptyCell) {
            report.warning(key, "the cell is a hole, so candy " + std::to_string(id) +
                                    " is never placed; write 0 or make the cell playable");
        }
        return;
    }
    bool placed = id != kCandyNone && id != kCandyCodeEmptyCell;
    if (placed && SpawnManager::candyPoolOf(id) < 0) {
        report.error(key, "nothing builds candy " + std::to_string(id) +
                              "; use 0 for a random candy, 99 for an empty cell or a candy "
                              "identifier such as 1-6");
    } else if (placed && !candyKindOf(id)->inCandyDigits) {
        report.error(key, std::to_string(id) +
                              " is a cover or a plain sprite, not a candy; write ice and paper "
                              "in the hundreds digit (3 x paper + ice) and a lock as 1000");
    }
    if (cell.paperLevel > 2) {
        report.error(key,
                     "cover digit 9 means three paper layers, which the game does not have; "
                     "use 0-8 (3 x paper + ice)");
    }
    if (isTimeBombCandy(id) && cell.bombTime <= 0) {
        report.error(key, "time bomb " + std::to_string(id) +
                              " has no countdown; add countdown x 10000, e.g. 120000 + " +
                              std::to_string(id) + " for 12 moves");
    } else if (!isTimeBombCandy(id) && cell.bombTime > 0) {
        report.warning(key, "a countdown (" + std::to_string(cell.bombTime) +
                                ") is only used by time bombs 41-46; it is ignored here");
    }
}

void lintPortals(const rapidjson::Value& object, const Level& level, LintReport& report) {
    std::vector<CellInfo> raw;
    const rapidjson::Value* rows = memberOf(&object, "cells");
    for (int row = 0; row < level.height; ++row) {
        const rapidjson::Value* line = elementOf(rows, static_cast<rapidjson::SizeType>(row));
        for (int col = 0; col < level.width; ++col) {
            CellInfo cell;
            cell.initWithValue(
                row, col, wholeNumberOrZero(elementOf(line, static_cast<rapidjson::SizeType>(col))),
                0);
            raw.push_back(cell);
        }
    }
    auto hasPartner = [&raw](int k, bool wantExit) {
        for (const CellInfo& other : raw) {
            if ((wantExit ? other.portalExitId : other.portalEnterId) == k && !other.isHole) {
                return true;
            }
        }
        return false;
    };
    for (const CellInfo& cell : raw) {
        std::string key = at("cells", cell.row, cell.col);
        if (cell.isPortalEntrance() && !hasPartner(cell.portalEnterId, true)) {
            report.error(key, "portal entrance " + std::to_string(cell.portalEnterId) +
                                  " has no exit " + std::to_string(cell.portalEnterId) +
                                  " inside the board; add the exit (10 x number) on a playable "
                                  "cell or remove the thousands digits");
        }
        if (cell.isPortalExit() && !hasPartner(cell.portalExitId, false)) {
            report.error(key, "portal exit " + std::to_string(cell.portalExitId) +
                                  " has no entrance " + std::to_string(cell.portalExitId) +
                                  " inside the board; add the entrance (1000 x number) on a "
                                  "playable cell or remove the tens digits");
        }
    }
}

void lintReach(const Level& level, const LintReach& reach, LintReport& report) {
    std::string startEmpty;
    std::string startFull;
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            const CellInfo& cell = level.cells[row][col];
            if (cell.isHole || reach.isPermanent(row, col) || reach.reached(row, col)) {
                continue;
            }
            std::string& list = cell.candyId == kCandyCodeEmptyCell ? startEmpty : startFull;
            list += (list.empty() ? "" : ", ") + at("", row, col);
        }
    }
    const std::string help =
        "; give them a way in from a source (a top-row cell, a drop entrance, cell code ending in "
        "3), a pass-through hole, a portal or a playable cell above or diagonally above";
    if (!startEmpty.empty()) {
        report.error("cells", "no candy can ever reach the empty cells " + startEmpty + help);
    }
    if (!startFull.empty()) {
        report.warning("cells", "the cells " + startFull +
                                    " are never refilled: they stay empty once their first candy "
                                    "is gone" +
                                    help);
    }
}
}  // namespace

void lintLevelBoard(const rapidjson::Value& object, const Level& level, const LintReach& reach,
                    LintReport& report) {
    for (int row = 0; row < level.height; ++row) {
        for (int col = 0; col < level.width; ++col) {
            lintCandy(level.cells[row][col], report);
        }
    }
    lintPortals(object, level, report);
    lintReach(level, reach, report);
}

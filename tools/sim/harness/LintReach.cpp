/*
 * Works out once, in the constructor, which cells candies can get to, by repeating passes over the
 * grid until one adds nothing.
 */
#include "harness/LintReach.h"

#include "level/Level.h"

LintReach::LintReach(const Level& level) : _level(level) {
    // Cells only turn from unreached to reached, so the passes end. One pass carries candies down
    // the rows, but a portal exit in row 2 fed from an entrance in row 7 is found only in the next
    // pass.
    for (bool changed = true; changed;) {
        changed = false;
        for (int row = 0; row < level.height; ++row) {
            for (int col = 0; col < level.width; ++col) {
                if (!_reached[row][col] && open(row, col) && feeds(row, col)) {
                    _reached[row][col] = true;
                    changed = true;
                }
            }
        }
    }
}

bool LintReach::isPermanent(int row, int col) const {
    return _level.cells[row][col].candyId == kCandyChocolateSource;
}

// isInside comes first because the other two tests index the cells; feeds relies on this for row
// -1 and for columns off the sides.
bool LintReach::open(int row, int col) const {
    return _level.isInside(row, col) && !_level.cells[row][col].isHole && !isPermanent(row, col);
}

// Whether a reached cell (or a source) can hand a candy to this one.
bool LintReach::feeds(int row, int col) const {
    const CellInfo& cell = _level.cells[row][col];
    if (cell.needsSource) {
        return true;
    }
    if (cell.isPortalExit() && cell.portalPartner) {
        const CellInfo& entrance = *cell.portalPartner;
        if (open(entrance.row, entrance.col) && _reached[entrance.row][entrance.col]) {
            return true;
        }
    } else {
        // With pass-through holes in rows 2 and 3, a cell in row 4 looks at row 1. With no such
        // hole directly above, the loop over the three sides decides.
        int above = row - 1;
        while (above >= 0 && _level.cells[above][col].isHole &&
               _level.cells[above][col].passThrough) {
            --above;
        }
        if (above >= 0 && above != row - 1 && open(above, col) && _reached[above][col]) {
            return true;
        }
    }
    for (int side = -1; side <= 1; ++side) {
        if (open(row - 1, col + side) && _reached[row - 1][col + side]) {
            return true;
        }
    }
    return false;
}

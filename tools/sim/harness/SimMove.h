#pragma once

#include <string>

#include "core/GameTypes.h"

// One player move as a designer writes it, the candy's row and column counted from the top left,
// from 0: a swap "R,C,DIR", the candy dragged up, down, left or right; or a booster use
// "B:TYPE@R,C", booster TYPE 0-4 (as BoosterType) armed and the candy touched.
struct SimMove {
    int row = 0;
    int col = 0;
    Direction direction = Direction::None;
    BoosterType booster = BoosterType::NoBooster;

    // False, leaving `out` alone, when the text is of neither form.
    static bool parse(const std::string& text, SimMove* out);
    bool isBooster() const { return booster != BoosterType::NoBooster; }
    std::string text() const;
};

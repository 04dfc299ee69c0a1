#pragma once

#include <string>

#include "core/GameTypes.h"

// One player move as a designer writes it: the candy's row and column from the top left, from 0,
// and the direction it is dragged, "R,C,DIR" with DIR up, down, left or right.
struct SimMove {
    int row = 0;
    int col = 0;
    Direction direction = Direction::None;

    // False, leaving `out` alone, when the text is not of that form.
    static bool parse(const std::string& text, SimMove* out);
    std::string text() const;
};

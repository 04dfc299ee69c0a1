#pragma once

#include <cstdint>

// A board position: row first, then column.
struct IntVec2 {
    int32_t row = 0;
    int32_t col = 0;

    bool operator==(const IntVec2& other) const { return row == other.row && col == other.col; }
    bool operator!=(const IntVec2& other) const { return !(*this == other); }
};

#pragma once

#include <algorithm>

#include "core/GameTypes.h"

// Up to every distinct candy colour, in the order added; 0 is never held.
class ColourSet {
  public:
    static constexpr int kCapacity = kCandyColorCount;

    void add(int colour) {
        if (colour != 0 && !contains(colour) && count < kCapacity) {
            colours[count++] = colour;
        }
    }
    bool contains(int colour) const {
        return std::find(colours, colours + count, colour) != colours + count;
    }
    // 0 past the end.
    int at(int index) const { return index < count ? colours[index] : 0; }

    int colours[kCapacity] = {};
    int count = 0;
};

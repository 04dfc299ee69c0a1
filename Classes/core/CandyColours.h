#pragma once

#include "core/GameTypes.h"
#include "engine/base/Types.h"

// What the game shows of one candy colour; the rows are in core/CandyColours.def.
struct CandyColour {
    // As the simulator's reports write it.
    const char* name;
    // Of the score labels.
    qz::Color3B tint;
    // Animation names in the striped candy's and the ordinary explosion's skeletons.
    const char* lineEffect;
    const char* generalEffect;
};

// By colour; row 0 is the colourless white.
constexpr int kCandyColourRows = kCandyColorCount + 1;
extern const CandyColour kCandyColours[kCandyColourRows];

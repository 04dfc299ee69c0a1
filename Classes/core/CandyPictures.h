#pragma once

#include "engine/base/Types.h"

// Sprite-frame name per CandyAndTargetID 0-89; "" where the value has no picture.
extern const char* const szCandySpriteNames[90];
// Goal icon per CandyAndTargetID 0-89; "" where the value cannot be a goal.
extern const char* const gTargetSpriteNames[90];
// Tint per candy colour 0-6; 0 is the colourless white.
extern const qz::Color3B kCandyColors[7];

#pragma once

#include "engine/base/Types.h"

// Sprite-frame name per CandyAndTargetID 0-89; "" where the value has no picture.
extern const char* const szCandySpriteNames[90];
// Goal icon per CandyAndTargetID 0-89; "" where the value cannot be a goal.
extern const char* const gTargetSpriteNames[90];

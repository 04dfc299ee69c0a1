#pragma once

#include "core/GameTypes.h"

// What each booster does, by BoosterType 0-4: the line an armed booster's button shows and the
// line the purchase dialog sells it with.
extern const char* const gBoosterTips[kBoosterKinds];

#pragma once

#include "core/GameTypes.h"

constexpr int kEffectFiveBurst = 45;
constexpr int kEffectLightning = 46;
// Plus a colour: the picture of an ordinary candy of that colour; the last effects.
constexpr int kEffectCandyBoostBase = 51;

// Effect numbers index szEffectFiles; 0 is never an effect.
constexpr int kFirstEffect = 1;
constexpr int kLastEffect = kEffectCandyBoostBase + kCandyColorLast;
constexpr int kEffectPoolCount = kLastEffect + 1;

// An animation file when it ends in ".ccbi", otherwise a sprite-frame name; "" for no effect.
extern const char* const szEffectFiles[kEffectPoolCount];

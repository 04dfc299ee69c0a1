#pragma once

// Effect numbers index szEffectFiles; 0 is never an effect.
constexpr int kFirstEffect = 1;
constexpr int kLastEffect = 57;
constexpr int kEffectPoolCount = kLastEffect + 1;

constexpr int kEffectFiveBurst = 45;
constexpr int kEffectLightning = 46;
// Plus a colour 1-6: the picture of an ordinary candy of that colour.
constexpr int kEffectCandyBoostBase = 51;

// An animation file when it ends in ".ccbi", otherwise a sprite-frame name; "" for no effect.
extern const char* const szEffectFiles[kEffectPoolCount];

// Skeletal-effect animations by colour index (candy identifier % 10).
constexpr int kColourNameCount = 7;
extern const char* const szLineEffectNames[kColourNameCount];
extern const char* const szGeneralEffectNames[kColourNameCount];

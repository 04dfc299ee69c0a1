#pragma once

#include "board/CandySprite.h"

// An ordinary candy of one colour, and the base of the coloured specials.
class ColorCandySprite : public CandySprite {
  public:
    ColorCandySprite() = default;

    bool isMovable() override;
    bool isEffectiveToNeighbors() override;
};

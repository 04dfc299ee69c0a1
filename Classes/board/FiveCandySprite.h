/*
 * Moves like an ordinary candy and passes matched explosions to side cells, without being a
 * ColorCandySprite.
 */
#pragma once

#include "board/CandySprite.h"

// The colour bomb.
class FiveCandySprite : public CandySprite {
  public:
    FiveCandySprite() = default;

    bool isMovable() override;
    bool isEffectiveToNeighbors() override;
};

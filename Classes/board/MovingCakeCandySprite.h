/*
 * A movable piece that a matched side neighbour can explode.
 */
#pragma once

#include "board/CandySprite.h"

// The moving cake.
class MovingCakeCandySprite : public CandySprite {
  public:
    MovingCakeCandySprite() = default;

    bool isMovable() override;
    bool isExplodableByNeighbor() override;
};

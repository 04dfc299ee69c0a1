#pragma once

#include "board/CandySprite.h"

// Chocolate.
class ChocolateCandySprite : public CandySprite {
  public:
    ChocolateCandySprite() = default;

    void explodeSelf(bool silent) override;
    bool isExplodableByNeighbor() override;

    // Those that began to explode since the turn began; the turn cycle reads and resets it.
    static int _burstCount;
};

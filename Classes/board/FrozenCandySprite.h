#pragma once

#include "board/CandySprite.h"

// An ice cover of one or two layers over a cell's candy.
class FrozenCandySprite : public CandySprite {
  public:
    FrozenCandySprite() = default;

    // Each hit takes a layer off the cell's ice and covers; only the last layer breaks.
    bool explode(ExplosionReason reason) override;
    bool isFixed() override;
    bool isExplodableByNeighbor() override;
};

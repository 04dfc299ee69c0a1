#pragma once

#include "board/CandySprite.h"

// A lock over a cell's candy.
class WiredCandySprite : public CandySprite {
  public:
    WiredCandySprite() = default;

    // Breaks at the first hit, whatever its reason, releasing the cell's candy from it.
    bool explode(ExplosionReason reason) override;
    bool isFixed() override;
};

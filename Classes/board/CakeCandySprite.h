#pragma once

#include "board/CandySprite.h"

// A cake; its type is the stage, 77 first and 73 last.
class CakeCandySprite : public CandySprite {
  public:
    CakeCandySprite() = default;

    // Each hit before the last stage takes one stage off and counts once for a cake goal.
    bool explode(ExplosionReason reason) override;
    bool isExplodableByNeighbor() override;
};

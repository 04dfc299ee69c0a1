#pragma once

#include "board/ColorCandySprite.h"

// A pig candy.
class PigCandySprite : public ColorCandySprite {
  public:
    PigCandySprite() = default;

    void explodeSelf(bool silent) override;

    // Those that began to explode since the turn began; the turn cycle reads and resets it.
    static int _burstCount;
};

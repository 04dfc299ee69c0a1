#pragma once

#include "board/CandySprite.h"

// Paper of one or two layers under a cell's candy.
class PaperCandySprite : public CandySprite {
  public:
    PaperCandySprite() = default;

    // Each layer counts once for a paper goal: the upper when it peels, the lower when it goes.
    bool explode(ExplosionReason reason) override;
    bool isFixed() override;
};

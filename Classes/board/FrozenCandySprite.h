#pragma once

#include "board/CandySprite.h"

// An ice cover of one or two layers over a cell's candy.
class FrozenCandySprite : public CandySprite {
  public:
    FrozenCandySprite() = default;
};

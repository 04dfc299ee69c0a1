#pragma once

#include "board/CandySprite.h"

// A lock over a cell's candy.
class WiredCandySprite : public CandySprite {
  public:
    WiredCandySprite() = default;
};

#pragma once

#include "board/CandySprite.h"

// Chocolate.
class ChocolateCandySprite : public CandySprite {
  public:
    ChocolateCandySprite() = default;
};

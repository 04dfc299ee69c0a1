#pragma once

#include "board/ColorCandySprite.h"

// An area bomb candy.
class CrossCandySprite : public ColorCandySprite {
  public:
    CrossCandySprite() = default;
};

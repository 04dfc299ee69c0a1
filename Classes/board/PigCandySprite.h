#pragma once

#include "board/ColorCandySprite.h"

// A pig candy.
class PigCandySprite : public ColorCandySprite {
  public:
    PigCandySprite() = default;
};

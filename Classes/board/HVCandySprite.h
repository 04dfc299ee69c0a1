#pragma once

#include "board/ColorCandySprite.h"

// A striped candy that clears its row (11-16) or its column (21-26).
class HVCandySprite : public ColorCandySprite {
  public:
    HVCandySprite() = default;
};

#pragma once

#include "board/CandySprite.h"

// Paper of one or two layers under a cell's candy.
class PaperCandySprite : public CandySprite {
  public:
    PaperCandySprite() = default;
};

#pragma once

#include "board/CandySprite.h"

// A cake; its type is the stage, 77 first and 73 last.
class CakeCandySprite : public CandySprite {
  public:
    CakeCandySprite() = default;
};

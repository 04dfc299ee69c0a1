/*
 * A piece that explode leaves standing and that does not move.
 */
#pragma once

#include "board/CandySprite.h"

// A chocolate source.
class ChocoSourceCandySprite : public CandySprite {
  public:
    ChocoSourceCandySprite() = default;

    bool isExplodable() override;
};

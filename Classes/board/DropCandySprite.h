/*
 * A piece that can move but that explode leaves in place.
 */
#pragma once

#include "board/CandySprite.h"

// An ingredient drop.
class DropCandySprite : public CandySprite {
  public:
    DropCandySprite() = default;

    bool isExplodable() override;
    bool isMovable() override;
};

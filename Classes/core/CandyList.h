#pragma once

#include "core/GameTypes.h"
#include "core/List.h"

class CandySprite;

// One explosion group waiting in the board's queue; it points at candies it does not own.
class CandyList {
  public:
    explicit CandyList(int capacity = List<CandySprite*>::kGrowth);

    float delay = 0.0f;
    bool specialAtFirst = false;
    ExplosionReason reason = ExplosionReason::Matched;
    Direction direction = Direction::None;
    List<CandySprite*> candies;
};

#pragma once

#include "core/GameTypes.h"
#include "scene/Sprite.h"

class Board;
class Cell;

// Anything that stands on the board, a candy or an obstacle. Sprites come from the factory's
// pools and go back there; initWithType readies one for its next use.
class CandySprite : public qz::Sprite {
  public:
    CandySprite() = default;

    virtual bool initWithType(CandyAndTargetID candyType, Board* owner);
    // Shows the picture of the current type; a type without a picture keeps the current one.
    virtual void updateImage();

    CandyAndTargetID type = kCandyNone;
    Cell* cell = nullptr;
    bool reserved = false;
    bool dead = false;
    bool moving = false;
    Board* board = nullptr;
    ExplosionAnimType animType = ExplosionAnimType::Default;
};

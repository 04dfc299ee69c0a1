#pragma once

#include <functional>

#include "core/GameTypes.h"
#include "engine/scene/Sprite.h"

class Board;
class CandyPath;
class Cell;

// Anything that stands on the board, a candy or an obstacle. Sprites come from the factory's
// pools and go back there; initWithType readies one for its next use. Subclasses answer the
// behaviour questions differently and carry out their own explosion.
class CandySprite : public qz::Sprite {
  public:
    CandySprite() = default;
    ~CandySprite() override;

    virtual bool initWithType(CandyAndTargetID candyType, Board* owner);
    // False when nothing happened or the candy stays (a cover or obstacle that lost a stage).
    virtual bool explode(ExplosionReason reason);
    // Takes the candy off the board; a silent one neither animates nor counts for a goal.
    virtual void explodeSelf(bool silent);
    virtual void onNeighborExplosion(CandySprite* other, ExplosionReason reason);
    virtual bool isFixed();
    virtual bool isExplodable();
    virtual bool isMovable();
    virtual bool isExplodableByNeighbor();
    virtual bool isEffectiveToNeighbors();
    bool isMoving() const { return moving; }
    // Shows the picture of the current type; a type without a picture keeps the current one.
    virtual void updateImage();
    virtual void playExplosionAnimation(std::function<void()> onDone);
    virtual void onDeath(bool silent);

    // Drops the path left from the previous drop.
    void resetForMove();
    // Stops its actions and puts it back, at the board's candy scale, at its cell's centre.
    void resetBehaviour();
    void showEffect(qz::Node* effect, float duration, float scale, bool pooled,
                    std::function<void()> callback);
    // Starts the planned path towards `target`; false without a path.
    bool startMove(Cell* target);

    CandyAndTargetID type = kCandyNone;
    Cell* cell = nullptr;
    bool reserved = false;
    bool dead = false;
    bool moving = false;
    // Owned; the planned path of the current drop.
    CandyPath* path = nullptr;
    Board* board = nullptr;
    ExplosionAnimType animType = ExplosionAnimType::Default;
};

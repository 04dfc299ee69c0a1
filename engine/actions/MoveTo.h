#pragma once

#include "engine/actions/MoveBy.h"

namespace qz {

// Moves the node to a position, from wherever it is when the action starts.
class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);

    bool initWithDuration(float duration, const Vec2& position);

    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;

  private:
    Vec2 _destination;
};

}  // namespace qz

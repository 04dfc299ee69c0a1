#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace qz {

// Moves the node by an offset from wherever it is when the action starts.
class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);

    bool initWithDuration(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    Vec2 _delta;
    Vec2 _start;
    Vec2 _end;
};

}  // namespace qz

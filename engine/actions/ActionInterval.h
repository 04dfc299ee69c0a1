#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace qz {

// An action spread over its duration. The first step after a start only shows the start
// (t = 0), so the action is seen from its beginning; a duration of 0 completes in that step.
class ActionInterval : public FiniteTimeAction {
  public:
    // False, with a note on stderr, for a negative or non-finite duration.
    bool initWithDuration(float duration);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return _elapsed; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

  protected:
    float _elapsed = 0.0f;
    bool _firstTick = true;
};

}  // namespace qz

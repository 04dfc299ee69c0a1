#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace qz {

// An action that does its whole work in one step and is then done.
class ActionInstant : public FiniteTimeAction {
  public:
    void step(float dt) override;

    ActionInstant* clone() const override = 0;
    // Happening at one instant, an instant action is its own reverse.
    ActionInstant* reverse() const override;
};

}  // namespace qz

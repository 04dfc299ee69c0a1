#pragma once

#include "engine/actions/Action.h"

namespace qz {

// An action that ends after a known time, so it can be placed in sequences and spawns.
class FiniteTimeAction : public Action {
  public:
    float getDuration() const { return _duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

  protected:
    float _duration = 0.0f;
};

}  // namespace qz

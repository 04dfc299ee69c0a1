#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// What the elastic eases share: the period of their wobble.
class EaseElastic : public ActionEase {
  public:
    static constexpr float DEFAULT_PERIOD = 0.3f;

    // False, with a note on stderr, for a period that is not above 0.
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return _period; }

  protected:
    float _period = DEFAULT_PERIOD;
};

}  // namespace qz

#pragma once

#include "engine/actions/ActionInterval.h"

namespace qz {

// Waits; used to space out the steps of a sequence.
class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);

    void update(float t) override;
    DelayTime* clone() const override;
    DelayTime* reverse() const override;
};

}  // namespace qz

#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// Arrives and bounces on the end a few times, lower each time, like a dropped ball.
class EaseBounceOut : public ActionEase {
  public:
    static EaseBounceOut* create(ActionInterval* action);

    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

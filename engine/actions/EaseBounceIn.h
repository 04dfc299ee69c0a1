#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// Bounces off the start a few times, higher each time, before leaving it.
class EaseBounceIn : public ActionEase {
  public:
    static EaseBounceIn* create(ActionInterval* action);

    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// Starts at full speed and slows to a stop, along a quarter sine wave.
class EaseSineOut : public ActionEase {
  public:
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

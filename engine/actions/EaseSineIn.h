#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// Starts slowly and ends at full speed, along a quarter sine wave.
class EaseSineIn : public ActionEase {
  public:
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

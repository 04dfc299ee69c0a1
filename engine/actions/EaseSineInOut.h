#pragma once

#include "engine/actions/ActionEase.h"

namespace qz {

// Speeds up and slows down again, along half a sine wave.
class EaseSineInOut : public ActionEase {
  public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

#pragma once

#include "engine/actions/ActionInstant.h"

namespace qz {

// Takes the node out of its parent; with clean-up (the default) its actions and schedules stop.
class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create(bool cleanup = true);

    void update(float t) override;
    RemoveSelf* clone() const override;

  private:
    bool _cleanup = true;
};

}  // namespace qz

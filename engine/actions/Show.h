#pragma once

#include "engine/actions/ActionInstant.h"

namespace qz {

// Makes the node visible.
class Show : public ActionInstant {
  public:
    static Show* create();

    void update(float t) override;
    Show* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace qz

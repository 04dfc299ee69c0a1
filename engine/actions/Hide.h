#pragma once

#include "engine/actions/ActionInstant.h"

namespace qz {

// Makes the node invisible.
class Hide : public ActionInstant {
  public:
    static Hide* create();

    void update(float t) override;
    Hide* clone() const override;
    ActionInstant* reverse() const override;
};

}  // namespace qz

#pragma once

#include "engine/actions/RotateBy.h"

namespace qz {

// Turns the node to a rotation (clockwise degrees) the shorter way round; the node ends on
// exactly the given angle.
class RotateTo : public RotateBy {
  public:
    static RotateTo* create(float duration, float angle);

    void startWithTarget(Node* target) override;
    RotateTo* clone() const override;
    RotateTo* reverse() const override;
};

}  // namespace qz

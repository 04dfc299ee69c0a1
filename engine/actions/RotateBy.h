#pragma once

#include "engine/actions/ActionInterval.h"

namespace qz {

// Turns the node by an angle (clockwise degrees) from its rotation when the action starts.
class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float deltaAngle);

    bool initWithDuration(float duration, float angle);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  protected:
    // The angle given to create: a turn here, the final rotation in RotateTo.
    float _angle = 0.0f;
    float _start = 0.0f;
    float _end = 0.0f;
};

}  // namespace qz

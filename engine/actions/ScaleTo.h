#pragma once

#include "engine/actions/ActionInterval.h"

namespace qz {

// Scales the node to a scale, from whatever scale it has when the action starts.
class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    bool initWithDuration(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

  protected:
    // The scale given to create: the end scale here, a factor in ScaleBy.
    float _argumentX = 1.0f;
    float _argumentY = 1.0f;
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _endX = 1.0f;
    float _endY = 1.0f;
};

}  // namespace qz

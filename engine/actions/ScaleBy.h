#pragma once

#include "engine/actions/ScaleTo.h"

namespace qz {

// Multiplies the node's scale by a factor, from whatever scale it has when the action starts.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    // Null, with a note on stderr, when a factor is 0 (there is no way back from scale 0).
    ScaleBy* reverse() const override;
};

}  // namespace qz

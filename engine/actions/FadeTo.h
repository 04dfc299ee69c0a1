#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace qz {

// Fades the node to an opacity (0 clear .. 255 solid) from its opacity when the action starts.
class FadeTo : public ActionInterval {
  public:
    static FadeTo* create(float duration, uint8_t opacity);

    bool initWithDuration(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

  protected:
    uint8_t _from = 255;
    uint8_t _to = 255;
};

}  // namespace qz

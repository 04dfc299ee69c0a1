#pragma once

#include "engine/actions/FadeTo.h"

namespace qz {

// Fades the node to fully solid.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace qz

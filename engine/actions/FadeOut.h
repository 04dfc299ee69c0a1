#pragma once

#include "engine/actions/FadeTo.h"

namespace qz {

// Fades the node to fully clear.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;
};

}  // namespace qz

#pragma once

#include "engine/actions/EaseElastic.h"

namespace qz {

// Overshoots the end and wobbles onto it like a released spring.
class EaseElasticOut : public EaseElastic {
  public:
    static EaseElasticOut* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    EaseElasticOut* clone() const override;
    EaseElastic* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

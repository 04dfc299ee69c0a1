#pragma once

#include "engine/actions/EaseElastic.h"

namespace qz {

// Wobbles ever wider around the start before leaving it; the reverse of EaseElasticOut.
class EaseElasticIn : public EaseElastic {
  public:
    static EaseElasticIn* create(ActionInterval* action, float period = DEFAULT_PERIOD);

    EaseElasticIn* clone() const override;
    EaseElastic* reverse() const override;

  protected:
    float easeTime(float t) const override;
};

}  // namespace qz

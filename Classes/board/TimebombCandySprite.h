#pragma once

#include "board/ColorCandySprite.h"

namespace qz {
class Label;
class ParticleSystemQuad;
}  // namespace qz

// A coloured candy with a countdown; its label and warning particles are made once per sprite
// and kept while it is pooled.
class TimebombCandySprite : public ColorCandySprite {
  public:
    TimebombCandySprite() = default;

    bool initWithType(CandyAndTargetID candyType, Board* owner) override;
    virtual void setTime(int t);

    int time = 0;
    qz::Label* timeLabel = nullptr;
    qz::ParticleSystemQuad* warningParticle = nullptr;
};

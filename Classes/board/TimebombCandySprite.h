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
    // False once the countdown has reached 0.
    virtual bool decTime();
    virtual bool isTimeOver();

    int time = 0;
    qz::Label* timeLabel = nullptr;
    qz::ParticleSystemQuad* warningParticle = nullptr;
};

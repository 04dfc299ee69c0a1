#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

// Moves a node along two half-parabolas that meet, level, at a control point reached halfway;
// a half whose ends share x or y is a straight line.
class ParabolicSpline2To : public qz::ActionInterval {
  public:
    static ParabolicSpline2To* create(float duration, const qz::Vec2& startPosition,
                                      const qz::Vec2& endPosition, const qz::Vec2& controlPosition);
    bool initWithDuration(float duration, const qz::Vec2& startPosition,
                          const qz::Vec2& endPosition, const qz::Vec2& controlPosition);

    ParabolicSpline2To* clone() const override;
    ParabolicSpline2To* reverse() const override;
    void update(float t) override;

  protected:
    ParabolicSpline2To() = default;

    qz::Vec2 startPosition;
    qz::Vec2 endPosition;
    qz::Vec2 controlPosition;
    // Curvatures of the halves around the control point; 0 for a straight half.
    float a1 = 0.f;
    float a2 = 0.f;
};

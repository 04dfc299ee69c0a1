#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

// Moves a node along one parabola from a start to an end point with its vertex at a given
// height, at constant horizontal speed; straight up or down and on when both points share x.
class ParabolicSpline1To : public qz::ActionInterval {
  public:
    // A vertex height between the two end heights, where no such parabola exists, is taken as
    // the nearer end's height, so the node swoops from or into that end.
    static ParabolicSpline1To* create(float duration, const qz::Vec2& startPosition,
                                      const qz::Vec2& endPosition, float vertexY);
    bool initWithDuration(float duration, const qz::Vec2& startPosition,
                          const qz::Vec2& endPosition, float vertexY);

    ParabolicSpline1To* clone() const override;
    ParabolicSpline1To* reverse() const override;
    void update(float t) override;

  protected:
    ParabolicSpline1To() = default;

    qz::Vec2 startPosition;
    qz::Vec2 endPosition;
    // y = k + a * (x - h)^2; in vertical mode a is the start height and h the end height.
    float a = 0.f;
    float h = 0.f;
    float k = 0.f;
    bool vertical = false;
};

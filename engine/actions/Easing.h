#pragma once

namespace qz {

// Robert Penner's easing curves: t in [0, 1] to progress, 0 at 0 and 1 at 1. Each "in" curve
// is its "out" curve run backwards: in(t) = 1 - out(1 - t).
namespace easing {

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);
float bounceIn(float t);
float bounceOut(float t);
// period: the time of one wobble, as a fraction of the whole.
float elasticIn(float t, float period);
float elasticOut(float t, float period);

}  // namespace easing
}  // namespace qz

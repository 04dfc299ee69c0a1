#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Types.h"

namespace qz {

template <class T>
struct CCBKey {
    float time = 0.f;
    T value{};
};

// One node's animated properties on an animation file's timeline, keys in rising time.
struct CCBKeyframes {
    std::vector<CCBKey<Vec2>> position;
    std::vector<CCBKey<Vec2>> scale;
    std::vector<CCBKey<float>> rotation;
    std::vector<CCBKey<float>> opacity;
    std::vector<CCBKey<bool>> visible;
    std::vector<CCBKey<std::string>> frame;

    bool empty() const {
        return position.empty() && scale.empty() && rotation.empty() && opacity.empty() &&
               visible.empty() && frame.empty();
    }
};

// Plays one node's keyframes over the timeline's duration: numbers are interpolated linearly
// between keys, visibility and sprite frames switch at their keys, and before the first key a
// property holds the first key's value.
class CCBKeyframeAction : public ActionInterval {
  public:
    static CCBKeyframeAction* create(float duration, std::shared_ptr<const CCBKeyframes> keys);

    void update(float t) override;
    CCBKeyframeAction* clone() const override;

  private:
    CCBKeyframeAction() = default;

    std::shared_ptr<const CCBKeyframes> _keys;
    std::string _shownFrame;
};

}  // namespace qz

/*
 * Sets a node's properties from keyframes at a given moment of the timeline. update() turns its
 * fraction into a time and, for each property that has keys, either interpolates between two of
 * them or takes the one in force. The keys are shared and never changed here.
 */
#include "engine/ccb/CCBKeyframeAction.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "engine/actions/Lerp.h"
#include "engine/base/FinishCreate.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace qz {

namespace {

// The two overloads let interpolate() serve numbers and vectors alike.
float mix(float from, float to, float t) {
    return lerp(from, to, t);
}
Vec2 mix(const Vec2& from, const Vec2& to, float t) {
    return Vec2(lerp(from.x, to.x, t), lerp(from.y, to.y, t));
}

// The last key at or before `time`, or the first key when `time` comes before it.
template <class T>
size_t keyAt(const std::vector<CCBKey<T>>& keys, float time) {
    // With keys at 0, 1 and 3, time 2 gives index 1. Of several keys at the same time the last one
    // wins.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= time) {
        ++i;
    }
    return i;
}

template <class T>
T interpolate(const std::vector<CCBKey<T>>& keys, float time) {
    const size_t i = keyAt(keys, time);
    // Past this test the time lies strictly between two keys, so span is above zero. From 10 at
    // time 1 to 20 at time 3, time 1.5 gives 0.5 / 2 = 0.25, so 12.5.
    if (i + 1 >= keys.size() || time <= keys[i].time) {
        return keys[i].value;
    }
    const float span = keys[i + 1].time - keys[i].time;
    return mix(keys[i].value, keys[i + 1].value, (time - keys[i].time) / span);
}

}  // namespace

CCBKeyframeAction* CCBKeyframeAction::create(float duration,
                                             std::shared_ptr<const CCBKeyframes> keys) {
    auto* action = new (std::nothrow) CCBKeyframeAction();
    if (action != nullptr) {
        action->_keys = std::move(keys);
    }
    // Missing keys are refused here because update() uses them without a check.
    return finishCreate(action, action != nullptr && action->_keys != nullptr &&
                                    action->initWithDuration(duration));
}

CCBKeyframeAction* CCBKeyframeAction::clone() const {
    // The copy shares the keys but starts with an empty _shownFrame.
    return create(_duration, _keys);
}

void CCBKeyframeAction::update(float t) {
    const CCBKeyframes& k = *_keys;
    const float time = t * _duration;
    // A property without keys is left as the node has it; interpolate() also needs at least one
    // key.
    if (!k.position.empty()) {
        _target->setPosition(interpolate(k.position, time));
    }
    if (!k.scale.empty()) {
        const Vec2 scale = interpolate(k.scale, time);
        _target->setScaleX(scale.x);
        _target->setScaleY(scale.y);
    }
    if (!k.rotation.empty()) {
        _target->setRotation(interpolate(k.rotation, time));
    }
    if (!k.opacity.empty()) {
        const float opacity = std::round(interpolate(k.opacity, time));
        // Clamped before the cast, as converting a float outside the range of uint8_t is
        // undefined.
        _target->setOpacity(static_cast<uint8_t>(std::min(255.f, std::max(0.f, opacity))));
    }
    if (!k.visible.empty()) {
        _target->setVisible(k.visible[keyAt(k.visible, time)].value);
    }
    // Frame keys have an effect only when the target is a Sprite; the other properties work on any
    // node.
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!k.frame.empty() && sprite != nullptr) {
        const std::string& name = k.frame[keyAt(k.frame, time)].value;
        // Looked up only when it changes: the cache lookup is a string search.
        if (name != _shownFrame) {
            _shownFrame = name;
            sprite->setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        }
    }
}

}  // namespace qz

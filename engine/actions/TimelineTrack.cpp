/*
 * Stores the keyframes of one node, one sorted list per property, and writes the values for a
 * given frame to it. The add methods go through insert(), which keeps each list in ascending frame
 * order without duplicates; sample() and getLastFrame() depend on that order. apply() samples the
 * lists that hold keyframes and passes the results to the node's setters.
 */
#include "engine/actions/TimelineTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

Vec2 tween(const Vec2& from, const Vec2& to, float t) {
    return Vec2(lerp(from.x, to.x, t), lerp(from.y, to.y, t));
}

float tween(float from, float to, float t) {
    return lerp(from, to, t);
}

// A flag has no value in between, so the earlier keyframe's holds until the next one is reached.
bool tween(bool from, bool, float) {
    return from;
}

}  // namespace

template <class T>
void TimelineTrack::insert(std::vector<Key<T>>& keys, int frame, const T& value) {
    auto it = std::lower_bound(keys.begin(), keys.end(), frame,
                               [](const Key<T>& key, int f) { return key.frame < f; });
    if (it != keys.end() && it->frame == frame) {
        it->value = value;
    } else {
        keys.insert(it, Key<T>{frame, value});
    }
}

// The list must not be empty, since a frame before the first keyframe reads the first one's value;
// apply() checks this before each call.
template <class T>
T TimelineTrack::sample(const std::vector<Key<T>>& keys, int frame) {
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](int f, const Key<T>& key) { return f < key.frame; });
    if (next == keys.begin()) {
        return next->value;
    }
    auto previous = next - 1;
    if (next == keys.end()) {
        return previous->value;
    }
    // Frames in a list differ, so the divisor is at least 1. Between keyframes at 10 and 20, frame
    // 15 gives t = 0.5.
    const float t = static_cast<float>(frame - previous->frame) /
                    static_cast<float>(next->frame - previous->frame);
    return tween(previous->value, next->value, t);
}

void TimelineTrack::addPosition(int frame, const Vec2& position) {
    insert(_positions, frame, position);
}

void TimelineTrack::addScale(int frame, float scaleX, float scaleY) {
    insert(_scales, frame, Vec2(scaleX, scaleY));
}

void TimelineTrack::addRotation(int frame, float degrees) {
    insert(_rotations, frame, degrees);
}

void TimelineTrack::addOpacity(int frame, uint8_t opacity) {
    // Kept as a float so tweening has fractions to round: halfway from 0 to 255 is 127.5, which
    // apply() rounds to 128.
    insert(_opacities, frame, static_cast<float>(opacity));
}

void TimelineTrack::addVisible(int frame, bool visible) {
    insert(_visibility, frame, visible);
}

int TimelineTrack::getLastFrame() const {
    // The back of each sorted list is its highest frame; starting from 0 means negative frames are
    // not reported.
    int last = 0;
    for (int frame : {_positions.empty() ? 0 : _positions.back().frame,
                      _scales.empty() ? 0 : _scales.back().frame,
                      _rotations.empty() ? 0 : _rotations.back().frame,
                      _opacities.empty() ? 0 : _opacities.back().frame,
                      _visibility.empty() ? 0 : _visibility.back().frame}) {
        last = std::max(last, frame);
    }
    return last;
}

void TimelineTrack::apply(Node* node, int frame) const {
    if (!_positions.empty()) {
        node->setPosition(sample(_positions, frame));
    }
    if (!_scales.empty()) {
        const Vec2 scale = sample(_scales, frame);
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    }
    if (!_rotations.empty()) {
        node->setRotation(sample(_rotations, frame));
    }
    if (!_opacities.empty()) {
        node->setOpacity(static_cast<uint8_t>(std::lround(sample(_opacities, frame))));
    }
    if (!_visibility.empty()) {
        node->setVisible(sample(_visibility, frame));
    }
}

}  // namespace qz

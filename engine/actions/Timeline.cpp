/*
 * Plays keyframe tracks on a node tree. The goto methods pick a start frame and reset the count of
 * frames played; step() turns frame time into that count, wraps or stops it at the end, and hands
 * the resulting frame to setFrame(). From there applyFrame() looks up each track's node under the
 * target and lets the track write its values. Without a target the frame is only remembered, and
 * startWithTarget() applies it later.
 */
#include "engine/actions/Timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "engine/actions/ActionManager.h"
#include "engine/base/FinishCreate.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

// Float frame times summed over many steps drift a little below whole frames.
constexpr double FRAME_TOLERANCE = 1e-3;

// Depth first: a child's whole subtree is searched before its next sibling, so of two nodes
// sharing a tag the one reached first wins.
Node* findByTag(Node* node, int tag) {
    if (node->getTag() == tag) {
        return node;
    }
    for (Node* child : node->getChildren()) {
        if (Node* found = findByTag(child, tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Timeline* Timeline::create(int duration) {
    if (duration < 0) {
        std::fprintf(stderr,
                     "qz::Timeline::create: duration %d frames is negative; give 0 or more\n",
                     duration);
        return nullptr;
    }
    auto* timeline = new (std::nothrow) Timeline();
    if (timeline != nullptr) {
        timeline->_duration = duration;
    }
    return finishCreate(timeline, timeline != nullptr);
}

void Timeline::addTrack(const TimelineTrack& track) {
    _tracks.push_back(track);
}

void Timeline::gotoFrameAndPlay(int startFrame) {
    gotoFrameAndPlay(startFrame, true);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    _startFrame = std::clamp(startFrame, 0, _duration);
    _elapsedFrames = 0;
    _loop = loop;
    _playing = true;
    setFrame(_startFrame);
}

void Timeline::gotoFrameAndPause(int frame) {
    _startFrame = std::clamp(frame, 0, _duration);
    _elapsedFrames = 0;
    _playing = false;
    setFrame(_startFrame);
}

void Timeline::setLastFrameCallFunc(std::function<void()> callback) {
    _lastFrameCallback = std::move(callback);
}

void Timeline::startWithTarget(Node* target) {
    if (_target != nullptr) {
        // The manager still holds the earlier run; the new one is already added after it.
        Director::getInstance()->getActionManager()->removeAction(this);
    }
    Action::startWithTarget(target);
    applyFrame();
}

void Timeline::step(float dt) {
    if (!_playing) {
        return;
    }
    _elapsedFrames += static_cast<double>(dt) * FRAMES_PER_SECOND;
    // From start frame 20 of 60 a pass is 40 frames long. With 45 played, looping takes 40 off the
    // count and shows frame 25; without looping it stops at frame 60.
    const int length = _duration - _startFrame;
    int played = static_cast<int>(std::floor(_elapsedFrames + FRAME_TOLERANCE));
    const bool reachedEnd = played >= length;
    if (reachedEnd) {
        // Starting at the last frame leaves a length of 0, which would divide by zero here, so
        // play stops even when looping.
        if (_loop && length > 0) {
            _elapsedFrames -= length * std::floor((_elapsedFrames + FRAME_TOLERANCE) / length);
            played %= length;
        } else {
            played = length;
            _playing = false;
        }
    }
    setFrame(_startFrame + played);
    if (reachedEnd && _lastFrameCallback) {
        // The callback may replace itself or end the node this runs on.
        const auto callback = _lastFrameCallback;
        callback();
    }
}

void Timeline::setFrame(int frame) {
    _currentFrame = frame;
    applyFrame();
}

void Timeline::applyFrame() const {
    if (_target == nullptr) {
        return;
    }
    for (const TimelineTrack& track : _tracks) {
        if (Node* node = findByTag(_target, track.getTag())) {
            track.apply(node, _currentFrame);
        }
    }
}

// Only the duration and tracks are copied: the copy is paused at frame 0 and has no callback.
Timeline* Timeline::clone() const {
    Timeline* copy = create(_duration);
    if (copy != nullptr) {
        copy->_tracks = _tracks;
    }
    return copy;
}

}  // namespace qz

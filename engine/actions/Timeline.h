#pragma once

#include <functional>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/TimelineTrack.h"

namespace qz {

// A layout animation: keyframe tracks for the node it runs on and its descendants, each found
// by tag (the first match, the node itself first), played at 60 frames per second. It never
// finishes by itself: at its end it loops or holds the last frame until removed. Play state
// may be set before or after it is run on a node.
class Timeline : public Action {
  public:
    static constexpr float FRAMES_PER_SECOND = 60.f;

    // duration in frames; false-y (null) for a negative one.
    static Timeline* create(int duration);

    void addTrack(const TimelineTrack& track);
    const std::vector<TimelineTrack>& getTracks() const { return _tracks; }
    // In frames.
    int getDuration() const { return _duration; }
    int getCurrentFrame() const { return _currentFrame; }
    bool isPlaying() const { return _playing; }

    void gotoFrameAndPlay(int startFrame);
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPause(int frame);
    // Called each time the end is reached: once when not looping, every pass when looping.
    void setLastFrameCallFunc(std::function<void()> callback);

    // Running it on a node while it runs elsewhere moves it there, so it steps once per frame.
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    Timeline* clone() const override;

  private:
    Timeline() = default;

    void setFrame(int frame);
    void applyFrame() const;

    int _duration = 0;
    std::vector<TimelineTrack> _tracks;
    int _startFrame = 0;
    int _currentFrame = 0;
    // Frames played since the start frame, kept in full so 1/60 s steps land on whole frames.
    double _elapsedFrames = 0;
    bool _playing = false;
    bool _loop = false;
    std::function<void()> _lastFrameCallback;
};

}  // namespace qz

#pragma once

#include <vector>

#include "engine/base/Types.h"
#include "engine/platform/RunOptions.h"

namespace qz {

class EventDispatcher;

// Scripted taps and drags for tests and demos, through the engine's own input layer, one at a
// time: a tap goes down at its game time and up one frame later; a drag goes down, moves to its
// end the next frame and goes up there the frame after.
class TapSchedule {
  public:
    TapSchedule() = default;
    explicit TapSchedule(const std::vector<RunOptions::Tap>& taps);

    void add(const Vec2& designPoint, float atSeconds);
    void addDrag(const Vec2& from, const Vec2& to, float atSeconds);
    // Before each frame, with the game time that frame starts at.
    void update(float gameTime, EventDispatcher* dispatcher);
    bool isEmpty() const { return _taps.empty(); }

  private:
    static constexpr int TOUCH_ID = 0;

    enum class Phase { UP, DOWN, MOVED };
    struct Tap {
        Vec2 point;
        float at = 0.f;
        bool isDrag = false;
        Vec2 to;
    };

    void insert(const Tap& tap);

    std::vector<Tap> _taps;  // by time
    Phase _phase = Phase::UP;
};

}  // namespace qz

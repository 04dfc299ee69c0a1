#pragma once

#include <vector>

#include "base/Types.h"

namespace qz {

class EventDispatcher;

// Scripted taps for tests and demos: each goes down at its game time and up one frame later,
// through the engine's own input layer, one tap at a time.
class TapSchedule {
  public:
    void add(const Vec2& designPoint, float atSeconds);
    // Before each frame, with the game time that frame starts at.
    void update(float gameTime, EventDispatcher* dispatcher);
    bool isEmpty() const { return _taps.empty(); }

  private:
    static constexpr int TOUCH_ID = 0;

    struct Tap {
        Vec2 point;
        float at = 0.f;
    };

    std::vector<Tap> _taps;  // by time
    bool _down = false;
};

}  // namespace qz

#pragma once

#include "engine/base/Types.h"

namespace qz {

class Application;
class RunOptions;

// What every backend gives the programs that drive the game: it starts the delegate as its
// platform would, runs the frame loop on its own clock, delivers input (its device's and the
// options' scripted taps) in design coordinates, knows the screen's size and passes the
// platform's background and foreground on to the delegate.
class Runner {
  public:
    // Used when the delegate sets no design resolution of its own.
    static constexpr float DEFAULT_DESIGN_WIDTH = 720.f;
    static constexpr float DEFAULT_DESIGN_HEIGHT = 1200.f;
    // A real-time frame after a stall (a debugger, a dragged window, a hidden tab) counts as no
    // longer than this.
    static constexpr float MAX_FRAME_SECONDS = 0.25f;

    virtual ~Runner() = default;

    // Launches the delegate and runs frames until the run ends (the platform closes it, a quit is
    // asked for, the scripted run is over); returns the program's exit code, 1 when the delegate
    // cannot be started (said on stderr).
    virtual int run(Application* application, const RunOptions& options) = 0;
    // Seconds of game time since the delegate was launched.
    virtual float getGameTime() const = 0;
    // The drawing area in pixels.
    virtual Size getScreenSize() const = 0;
    // The platform hiding the game and showing it again (a phone switching apps).
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

}  // namespace qz

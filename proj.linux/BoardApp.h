#pragma once

#include <functional>
#include <utility>

#include "engine/core/Application.h"

// The desktop program's --level N: the game scene on the level catalogue's current level, as if
// opened from the map; leaving the level calls `endRun`. Losing the window's focus pauses play.
// With `reportPlay`, a line on stdout each time what the player sees of the play changes, for
// scripted runs to check.
class BoardApp : public qz::Application {
  public:
    BoardApp(bool reportPlay, std::function<void()> endRun)
        : _reportPlay(reportPlay), _endRun(std::move(endRun)) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    bool _reportPlay;
    std::function<void()> _endRun;
};

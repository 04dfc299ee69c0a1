#pragma once

#include "engine/core/Application.h"

// The desktop program's --level N: the game scene on the level catalogue's current level, as if
// opened from the map; leaving the level ends the run. Losing the window's focus pauses play. With
// `reportPlay`, a line on stdout each time what the player sees of the play changes, for scripted
// runs to check.
class BoardApp : public qz::Application {
  public:
    explicit BoardApp(bool reportPlay) : _reportPlay(reportPlay) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    bool _reportPlay;
};

#pragma once

#include "core/Application.h"

class Level;

// The desktop program's --level N until the game scene exists: the board of one level on the
// game's background, played with the mouse, with its moves and score in a line at the top.
class BoardApp : public qz::Application {
  public:
    explicit BoardApp(Level* played) : _level(played) {}

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

  private:
    Level* _level;
};

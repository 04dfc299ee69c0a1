#pragma once

#include <string>

// What the player sees of the play in the game scene, as one line ("play: level 3, moves 12,
// score 1,200 ..."), for scripted runs of the desktop program to check.
class PlayReport {
  public:
    // "play: no level" when no game scene exists.
    static std::string line();
    // The player's stock of each booster kind, "3/3/3/3/3".
    static std::string boosterStock();
    // A line on stdout at the end of every frame in which it changed.
    static void install();
};

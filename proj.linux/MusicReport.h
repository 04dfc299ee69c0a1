#pragma once

#include <string>

// What the music plays, for scripted runs of the desktop program: "music: map playing",
// "music: level paused", "music: off", printed the moment it changes.
class MusicReport {
  public:
    // "" before any tune was started.
    static std::string line();
    static void install();
};

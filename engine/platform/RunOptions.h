#pragma once

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace qz {

// The window's command-line options, shared by every program that opens one.
class RunOptions {
  public:
    enum class Parse { TAKEN, NOT_MINE, INVALID };

    // A drag when `dragTo` is set: down at the point, moved to `dragTo`, up there.
    struct Tap {
        Vec2 designPoint;
        float atSeconds = 0.f;
        bool isDrag = false;
        Vec2 dragTo;
    };

    // Looks at argv[index]; when it is one of these options, takes it and its value and moves
    // index onto the last word taken. INVALID has already said on stderr what was wrong.
    Parse parse(int argc, char** argv, int& index);
    // The options' help lines, for a program's usage text.
    static const char* usage();

    bool wantsScreenshot() const { return !screenshotPath.empty(); }

    static constexpr int MIN_WINDOW_SIDE = 60;
    static constexpr int MAX_WINDOW_SIDE = 16384;
    // An hour of game time: more than any scripted run needs, and a run that surely ends.
    static constexpr float MAX_GAME_SECONDS = 3600.f;

    // 0 x 0: the program's own size.
    int windowWidth = 0;
    int windowHeight = 0;
    // The desktop's whole screen; the design keeps its shape with bars beside it.
    bool fullscreen = false;
    // No sound device at all this run; the game's own sound switches stay as they are.
    bool mute = false;
    std::string screenshotPath;
    float screenshotAfterSeconds = 0.f;
    std::vector<Tap> taps;
};

}  // namespace qz

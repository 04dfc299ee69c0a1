#pragma once

#include <string>

#include "backend/sdl/GlRenderer.h"
#include "backend/sdl/GlWindow.h"

// A real GL window the director draws into, at the game's window size and design resolution,
// with the game's search paths; frames are not paced by the display.
struct BenchWindow {
    qz::GlWindow window;
    qz::GlRenderer renderer;
    // Empty once the window is open; else what stopped it.
    std::string problem;
};

// False, with `problem` set, when there is no display or no GL window.
bool openBenchWindow(BenchWindow& opened, const char* title);

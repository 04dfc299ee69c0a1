#pragma once

#include <memory>
#include <string>

#include "backend/gles2/GlRenderer.h"
#include "backend/sdl/GlWindow.h"
#include "backend/sdl/SdlImageDecoder.h"
#include "backend/sdl/SdlTextRasterizer.h"

// A real GL window the director draws into, at the game's window size and design resolution,
// with the game's search paths and its TTF text; frames are not paced by the display.
struct BenchWindow {
    qz::GlWindow window;
    qz::GlRenderer renderer{std::make_unique<qz::SdlImageDecoder>()};
    std::unique_ptr<qz::SdlTextRasterizer> text;
    // Empty once the window is open; else what stopped it.
    std::string problem;
};

// False, with `problem` set, when there is no display or no GL window.
bool openBenchWindow(BenchWindow& opened, const char* title);

// The window and what the game's scenes need beside it: the sheets start-up loads and a new
// player's store in a scratch folder named after `title`, so the player's own progress is never
// touched.
bool openBenchGameWindow(BenchWindow& opened, const char* title);

// One 1/60 s frame of the running scene, drawn and shown.
void drawBenchFrame(const BenchWindow& window);

// A new game scene on the catalogue's level `number` (seed 1), drawn until the intro is over and
// the board waits; false when the level does not build or never comes to rest.
bool openGameLevel(const BenchWindow& window, int number);

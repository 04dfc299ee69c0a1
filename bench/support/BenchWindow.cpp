/*
 * Opens a real window for the benchmarks and draws game frames into it. openBenchWindow sets up
 * SDL, GL, text and search paths; openBenchGameWindow adds an empty store and the sheets, and has
 * to succeed before openGameLevel is used. The director keeps pointers into the BenchWindow, so
 * that object must outlive the last frame drawn.
 */
#include "support/BenchWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "backend/gles2/GlApi.h"
#include "backend/sdl/SdlRunner.h"
#include "effects/MyCCBIHelper.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/renderer/TextRasterizer.h"
#include "support/BenchGameLevel.h"

bool openBenchWindow(BenchWindow& opened, const char* title) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        opened.problem = "no DISPLAY: run under xvfb-run (make bench does)";
        return false;
    }
    // The order matters: the window needs SDL's video, and the renderer needs the window's GL
    // context. The first failure skips the rest.
    if (SDL_Init(SDL_INIT_VIDEO) != 0 ||
        !opened.window.open(title, qz::SdlRunner::DEFAULT_WINDOW_WIDTH,
                            qz::SdlRunner::DEFAULT_WINDOW_HEIGHT) ||
        !opened.renderer.init()) {
        opened.problem = std::string("cannot open a GL window: ") + SDL_GetError();
        return false;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    opened.text = std::make_unique<qz::SdlTextRasterizer>();
    qz::TextRasterizer::setInstance(opened.text.get());
    // Frames as fast as they can be drawn, not paced by the display.
    SDL_GL_SetSwapInterval(0);
    int width = 0;
    int height = 0;
    opened.window.getDrawableSize(width, height);
    qz::Director* director = qz::Director::getInstance();
    director->setDesignResolutionSize(720.f, 1200.f);
    // The target is in real pixels while the scene is laid out in design units, so both sizes are
    // passed.
    opened.renderer.setTarget(width, height, director->getWinSize());
    director->setRenderer(&opened.renderer);
    qz::FileUtils* files = qz::FileUtils::getInstance();
    for (const std::string root : {QZ_RESOURCE_DIR, QZ_ASSET_DIR}) {
        files->addSearchPath(root);
        files->addSearchPath(root + "/res");
    }
    return true;
}

bool openBenchGameWindow(BenchWindow& opened, const char* title) {
    if (!openBenchWindow(opened, title)) {
        return false;
    }
    std::filesystem::path store = std::filesystem::temp_directory_path() / "quenzel-bench";
    store /= title;
    std::error_code failed;
    std::filesystem::remove_all(store, failed);
    // create_directories also returns false for a folder that already exists, so a store that
    // remove_all could not clear stops the bench here instead of lending it old progress.
    if (!std::filesystem::create_directories(store, failed)) {
        opened.problem = "cannot make the scratch folder " + store.string() + ": " +
                         failed.message() + "; free the temporary folder or set TMPDIR";
        return false;
    }
    qz::UserDefault::setStorePath((store / "quenzel.db").string());
    MyCCBIHelper::loadPlistFiles();
    return true;
}

void drawBenchFrame(const BenchWindow& window) {
    // The step is fixed whatever the frame really took, so a slow machine plays the same game time
    // per frame as a fast one.
    qz::Director::getInstance()->mainLoop(1.f / 60.f);
    // The software renderer works in its own threads; the frame is done when they are.
    glFinish();
    SDL_GL_SwapWindow(window.window.getWindow());
}

bool openGameLevel(const BenchWindow& window, int number) {
    if (!startGameLevel(number)) {
        return false;
    }
    // The new scene runs from the next frame on, so one frame is drawn before the board is asked.
    drawBenchFrame(window);
    // 1200 frames of 1/60 s allow 20 seconds of game time before giving up.
    for (int i = 0; i < kMaxIntroFrames && !gameBoardWaits(); ++i) {
        drawBenchFrame(window);
    }
    return gameBoardWaits();
}

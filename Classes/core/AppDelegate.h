#pragma once

#include "engine/core/Application.h"

// The game's life as the engine drives it: the window and design resolution, the singletons and
// preloaded resources, the title scene, and pausing the music in the background.
class AppDelegate : public qz::Application {
  public:
    AppDelegate();
    // Destroys the level catalogue, the factory and pools, then the progress store.
    ~AppDelegate() override;

    // RGBA 8 bits each, depth 24, stencil 8 (the board's clipping needs the stencil).
    void initGLContextAttrs() override;
    // Makes a "Quenzel" view of 480 x 800 when the host gave none, then the start-up order and
    // the title scene. False, said on stderr, when the title cannot be built: no game can begin
    // without its play button.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Sound switches, progress store, level catalogue, factory and pools, random seed, sprite
    // sheets, then every tune and sound effect preloaded.
    void initialize();
};

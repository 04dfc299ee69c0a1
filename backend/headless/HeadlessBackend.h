#pragma once

namespace qz {

// Makes the headless pieces the engine's fallbacks: a renderer that records what each frame asks
// for, an audio recorder and the estimating text rasterizer. A program or test that runs the game
// without a window calls it first; calling it again changes nothing.
class HeadlessBackend {
  public:
    static void install();
};

}  // namespace qz

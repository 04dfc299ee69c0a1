#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace qz {
class ProgressTimer;
}

// A background picture with a horizontal bar over its centre that fills from its right edge;
// the percentage is set on `bar`.
class ProgressBar : public qz::Sprite {
  public:
    // Made with new, so the caller holds its one reference. A missing picture draws nothing
    // (with a line on stderr); the bar is there all the same.
    ProgressBar(const std::string& backgroundFile, const std::string& barFile);

    // Owned as a child of the background.
    qz::ProgressTimer* bar = nullptr;
};

#pragma once

#include "engine/base/Types.h"

namespace qz {

// Where the design area goes in a window of any shape: as large as fits with its shape kept,
// centred, with bars on the two sides left over; points of the window map back through the same
// rectangle. A window of the design's shape is covered whole.
class DesignViewport {
  public:
    // In whole units of the window, origin at the bottom-left as GL counts.
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    static Area fit(int windowWidth, int windowHeight, const Size& designSize);
    // A window point (origin top-left, y down) in design coordinates (origin bottom-left). Points
    // on the bars lie outside the design area.
    static Vec2 toDesign(float x, float y, int windowWidth, int windowHeight,
                         const Size& designSize);
    // The size a window resized by the user to width x height should have to keep the design's
    // shape: the side that changed more is kept and the other follows it.
    static void keepShape(int oldWidth, int oldHeight, int& width, int& height,
                          const Size& designSize);
};

}  // namespace qz

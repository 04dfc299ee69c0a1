/*
 * Places the design area in a window and maps window points back into it. toDesign() goes through
 * the rectangle fit() computes, so touches and picture agree as long as both use the same window
 * and design sizes.
 */
#include "engine/platform/DesignViewport.h"

#include <cmath>
#include <cstdlib>

namespace qz {

namespace {

float aspectOf(const Size& designSize) {
    return designSize.width > 0.f && designSize.height > 0.f ? designSize.width / designSize.height
                                                             : 1.f;
}

int rounded(float value) {
    return static_cast<int>(std::lround(value));
}

}  // namespace

DesignViewport::Area DesignViewport::fit(int windowWidth, int windowHeight,
                                         const Size& designSize) {
    const float aspect = aspectOf(designSize);
    Area area;
    area.width = windowWidth;
    area.height = windowHeight;
    if (windowWidth <= 0 || windowHeight <= 0) {
        return area;
    }
    // A 480x800 design has aspect 0.6. In a 1000x800 window 1000 exceeds 480, so the area is 480
    // wide and starts at x 260; in a narrower window the height shrinks instead.
    if (static_cast<float>(windowWidth) > static_cast<float>(windowHeight) * aspect) {
        area.width = rounded(static_cast<float>(windowHeight) * aspect);
    } else {
        area.height = rounded(static_cast<float>(windowWidth) / aspect);
    }
    area.x = (windowWidth - area.width) / 2;
    area.y = (windowHeight - area.height) / 2;
    return area;
}

Vec2 DesignViewport::toDesign(float x, float y, int windowWidth, int windowHeight,
                              const Size& designSize) {
    const Area area = fit(windowWidth, windowHeight, designSize);
    // A window without area would otherwise mean a division by zero.
    const float width = area.width > 0 ? static_cast<float>(area.width) : 1.f;
    const float height = area.height > 0 ? static_cast<float>(area.height) : 1.f;
    const float fromBottom = static_cast<float>(windowHeight) - y;
    return Vec2((x - static_cast<float>(area.x)) / width * designSize.width,
                (fromBottom - static_cast<float>(area.y)) / height * designSize.height);
}

void DesignViewport::keepShape(int oldWidth, int oldHeight, int& width, int& height,
                               const Size& designSize) {
    const float aspect = aspectOf(designSize);
    // Changes are relative to the old size: going from 480x800 to 600x810 is 0.25 against 0.0125,
    // so the width leads and the height becomes 1000. On a tie, or with no old size, the width
    // leads too.
    const float widthChange =
        oldWidth > 0 ? std::abs(static_cast<float>(width - oldWidth)) / oldWidth : 1.f;
    const float heightChange =
        oldHeight > 0 ? std::abs(static_cast<float>(height - oldHeight)) / oldHeight : 0.f;
    if (widthChange >= heightChange) {
        height = rounded(static_cast<float>(width) / aspect);
    } else {
        width = rounded(static_cast<float>(height) * aspect);
    }
}

}  // namespace qz

/*
 * Checks the arithmetic that fits a fixed design area into a window of another shape, maps window
 * points into it, and corrects a resized window to the design's proportions. The cases are tables
 * of plain numbers, so no window is needed.
 */
#include <gtest/gtest.h>

#include "engine/platform/DesignViewport.h"

namespace qz {
namespace {

// Three to five, so a window of 480 x 800 fits without bars.
const Size DESIGN(720.f, 1200.f);

TEST(DesignViewportTest, TheDesignIsAsLargeAsFitsCentredWithItsShapeKept) {
    struct Case {
        int width, height;
        DesignViewport::Area area;
    };
    // At 800 x 1000 the height limits the size: the width becomes 1000 * 720 / 1200 = 600, and the
    // remaining 200 is split into two bars of 100.
    const Case cases[] = {
        {480, 800, {0, 0, 480, 800}},
        // The test display and a landscape monitor: bars left and right.
        {800, 1000, {100, 0, 600, 1000}},
        {1920, 1080, {636, 0, 648, 1080}},
        // A tall window: bars above and below.
        {480, 1000, {0, 100, 480, 800}},
    };
    for (const Case& c : cases) {
        const DesignViewport::Area area = DesignViewport::fit(c.width, c.height, DESIGN);
        EXPECT_EQ(area.x, c.area.x) << c.width << "x" << c.height;
        EXPECT_EQ(area.y, c.area.y) << c.width << "x" << c.height;
        EXPECT_EQ(area.width, c.area.width) << c.width << "x" << c.height;
        EXPECT_EQ(area.height, c.area.height) << c.width << "x" << c.height;
    }
}

TEST(DesignViewportTest, WindowPointsMapThroughTheSameArea) {
    struct Case {
        int width, height;
        float x, y;
        Vec2 design;
    };
    // Window y runs down and design y runs up. At 800 x 1000 the point (400, 750) gives x = (400 -
    // 100) * 1.2 = 360 and y = 1200 - 750 * 1.2 = 300.
    const Case cases[] = {
        {480, 800, 0.f, 0.f, Vec2(0.f, 1200.f)},
        {480, 800, 240.f, 400.f, Vec2(360.f, 600.f)},
        {800, 1000, 100.f, 1000.f, Vec2(0.f, 0.f)},
        {800, 1000, 700.f, 0.f, Vec2(720.f, 1200.f)},
        {800, 1000, 400.f, 750.f, Vec2(360.f, 300.f)},
        // On the left bar: outside the design area, so no button there is hit.
        {800, 1000, 50.f, 500.f, Vec2(-60.f, 600.f)},
        {480, 1000, 240.f, 100.f, Vec2(360.f, 1200.f)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesignViewport::toDesign(c.x, c.y, c.width, c.height, DESIGN), c.design)
            << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
}

TEST(DesignViewportTest, AResizedWindowFollowsTheSideThatChangedMore) {
    struct Case {
        int width, height;
        int keptWidth, keptHeight;
    };
    // Starting from 480 x 800, a drag to 600 x 900 changes the width more, so the height follows
    // it: 600 * 5 / 3 = 1000.
    const Case cases[] = {
        {600, 800, 600, 1000}, {480, 1000, 600, 1000}, {600, 900, 600, 1000},
        {300, 790, 300, 500},  {480, 400, 240, 400},   {480, 800, 480, 800},
    };
    for (const Case& c : cases) {
        // Copies, because keepShape writes the corrected size back through these arguments.
        int width = c.width;
        int height = c.height;
        DesignViewport::keepShape(480, 800, width, height, DESIGN);
        EXPECT_EQ(width, c.keptWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.keptHeight) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace qz

/*
 * Draws a progress timer in headless mode and checks the recorded quad, both its corners and its
 * texture coordinates. A table of bar crops drives the main test: each case sets midpoint, change
 * rate and percentage, draws one frame and compares the single quad with the expected rectangle.
 * Separate tests cover zero percent and a null sprite.
 */
#include "RenderTestSupport.h"

#include <ostream>

#include "engine/renderer/QuadBuilder.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

namespace qz {
namespace {

// An axis with rate 1 is cut to the percentage and one with rate 0 stays whole; midpoint is where
// the shown part grows from. Midpoint 1 at 25 percent leaves 8 of 32 units, starting at 1 * (32 -
// 8) = 24, and u then starts at 0.5 + 24 / 64 = 0.875.
struct Crop {
    const char* name;
    Vec2 midpoint;
    Vec2 rate;
    float percentage;
    // The shown rectangle of the 32 x 32 sprite, and its texture coordinates in the 64 x 32 sheet
    // where the sprite's picture spans u 0.5-1 and v 0-1.
    Rect shown;
    UvRect uv;
};

std::ostream& operator<<(std::ostream& out, const Crop& c) {
    return out << c.name;
}

const Crop crops[] = {
    {"GrowsFromTheRightEdge", {1, 0.5f}, {1, 0}, 25, {24, 0, 8, 32}, {0.875f, 0, 1, 1}},
    {"GrowsFromTheLeftEdge", {0, 0.5f}, {1, 0}, 75, {0, 0, 24, 32}, {0.5f, 0, 0.875f, 1}},
    {"GrowsUpFromTheBottom", {0, 0}, {0, 1}, 50, {0, 0, 32, 16}, {0.5f, 0.5f, 1, 1}},
    {"GrowsFromTheCentreBothWays",
     {0.5f, 0.5f},
     {1, 1},
     50,
     {8, 8, 16, 16},
     {0.625f, 0.25f, 0.875f, 0.75f}},
    {"FullAtOneHundred", {1, 0.5f}, {1, 0}, 100, {0, 0, 32, 32}, {0.5f, 0, 1, 1}},
    {"ClampedAboveOneHundred", {1, 0.5f}, {1, 0}, 250, {0, 0, 32, 32}, {0.5f, 0, 1, 1}},
};

class ProgressTimerCropTest : public RenderFixture, public ::testing::WithParamInterface<Crop> {};

TEST_P(ProgressTimerCropTest, DrawsTheShownPartWithMatchingTextureCoordinates) {
    const Crop& c = GetParam();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(renderFixture("sheet.plist"));
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("square.png"));
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setPercentage(c.percentage);
    // With the anchor at the lower left corner the sprite starts exactly at (100, 200), so shown
    // can simply be added to it.
    timer->setAnchorPoint(Vec2::ZERO);
    timer->setPosition(100, 200);

    const HeadlessRenderer& recorded = drawFrame(timer);
    ASSERT_EQ(recorded.getQuads().size(), 1u);
    const Quad& q = recorded.getQuads()[0];
    EXPECT_FLOAT_EQ(q.bl.x, 100 + c.shown.getMinX());
    EXPECT_FLOAT_EQ(q.bl.y, 200 + c.shown.getMinY());
    EXPECT_FLOAT_EQ(q.tr.x, 100 + c.shown.getMaxX());
    EXPECT_FLOAT_EQ(q.tr.y, 200 + c.shown.getMaxY());
    EXPECT_FLOAT_EQ(q.bl.u, c.uv.left);
    EXPECT_FLOAT_EQ(q.tr.u, c.uv.right);
    // v runs downwards from the top of the picture, so the upper corner takes the smaller value:
    // growing to half height from the bottom shows v 0.5 to 1.
    EXPECT_FLOAT_EQ(q.tr.v, c.uv.top);
    EXPECT_FLOAT_EQ(q.bl.v, c.uv.bottom);
}

INSTANTIATE_TEST_SUITE_P(Bars, ProgressTimerCropTest, ::testing::ValuesIn(crops),
                         [](const ::testing::TestParamInfo<Crop>& param) {
                             return std::string(param.param.name);
                         });

using ProgressTimerTest = RenderFixture;

TEST_F(ProgressTimerTest, AtZeroDrawsNothing) {
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(renderFixture("sheet.plist"));
    ProgressTimer* timer = ProgressTimer::create(Sprite::createWithSpriteFrameName("square.png"));
    ASSERT_NE(timer, nullptr);
    timer->setMidpoint(Vec2(1, 0.5f));
    timer->setBarChangeRate(Vec2(1, 0));
    timer->setPercentage(0);
    // Nothing at all may be recorded, not even a quad of zero width.
    EXPECT_TRUE(drawFrame(timer).getQuads().empty());
}

TEST_F(ProgressTimerTest, NeedsASprite) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
}  // namespace qz

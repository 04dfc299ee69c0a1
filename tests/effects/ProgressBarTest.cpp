/*
 * Draws a progress bar through a recording renderer and checks the rectangles that come out. Each
 * test builds a bar from two pictures, sets a percentage or leaves it alone, and looks at the
 * quads of one frame. The background comes first and the bar second, so the number of quads also
 * tells whether the bar was drawn at all.
 */
#include "engine/RenderTestSupport.h"

#include <ostream>

#include "effects/ProgressBar.h"
#include "engine/scene/ProgressTimer.h"

namespace qz {
namespace {

struct Fill {
    const char* name;
    float percentage;
    // The drawn bar's left and right edges; the 32 x 16 bar sits over the centre of the 64 x 32
    // background placed at (100, 200), so the whole bar spans x 84-116 and y 192-208.
    float left;
    float right;
};

std::ostream& operator<<(std::ostream& out, const Fill& f) {
    return out << f.name;
}

// The right edge stays at 116 and the left one moves: 25 percent of 32 is 8, so the bar starts at
// 108; 50 percent gives 100 and 100 percent gives 84.
const Fill kFills[] = {
    {"AQuarterShowsTheRightEdge", 25, 108, 116},
    {"HalfReachesTheCentre", 50, 100, 116},
    {"FullShowsTheWholeBar", 100, 84, 116},
};

class ProgressBarFillTest : public RenderFixture, public ::testing::WithParamInterface<Fill> {};

TEST_P(ProgressBarFillTest, TheBarFillsFromItsRightEdgeOverTheBackgroundsCentre) {
    const Fill& f = GetParam();
    // The pool takes over the reference from new, so the test does not delete the bar.
    auto* progress = new ProgressBar(renderFixture("sheet.png"), renderFixture("font.png"));
    progress->autorelease();
    ASSERT_NE(progress->bar, nullptr);
    progress->bar->setPercentage(f.percentage);
    progress->setPosition(100, 200);

    const HeadlessRenderer& recorded = drawFrame(progress);
    // The test stops here on any other count, because both quads are indexed below.
    ASSERT_EQ(recorded.getQuads().size(), 2u);
    const Quad& background = recorded.getQuads()[0];
    // The background is 64 wide and centred on x = 100, so it runs from 68 to 132 whatever the
    // percentage.
    EXPECT_FLOAT_EQ(background.bl.x, 68);
    EXPECT_FLOAT_EQ(background.tr.x, 132);
    const Quad& bar = recorded.getQuads()[1];
    EXPECT_FLOAT_EQ(bar.bl.x, f.left);
    EXPECT_FLOAT_EQ(bar.tr.x, f.right);
    EXPECT_FLOAT_EQ(bar.bl.y, 192);
    EXPECT_FLOAT_EQ(bar.tr.y, 208);
}

INSTANTIATE_TEST_SUITE_P(Fills, ProgressBarFillTest, ::testing::ValuesIn(kFills),
                         [](const ::testing::TestParamInfo<Fill>& param) {
                             return std::string(param.param.name);
                         });

using ProgressBarTest = RenderFixture;

TEST_F(ProgressBarTest, StartsEmpty) {
    auto* progress = new ProgressBar(renderFixture("sheet.png"), renderFixture("font.png"));
    progress->autorelease();
    // At zero percent the bar adds no quad of its own, which leaves the background as the only
    // one.
    EXPECT_EQ(drawFrame(progress).getQuads().size(), 1u);
}

// The inner timer must exist even without its picture, so that code setting the percentage needs
// no check for missing art.
TEST_F(ProgressBarTest, MissingPicturesDrawNothingButTheBarStillTakesItsPercentage) {
    auto* progress = new ProgressBar("no-such-background.png", "no-such-bar.png");
    progress->autorelease();
    ASSERT_NE(progress->bar, nullptr);
    progress->bar->setPercentage(40);
    EXPECT_FLOAT_EQ(progress->bar->getPercentage(), 40);
    EXPECT_TRUE(drawFrame(progress).getQuads().empty());
}

}  // namespace
}  // namespace qz

/*
 * Checks the two parabolic move actions against hand-worked points, first by feeding them a
 * progress value directly and then by letting the director run them. A table of named paths
 * supplies the parameterised tests, each of which builds its own action through the path's make
 * function. positionAt() reads a single point of a curve without any scene or clock. The tests at
 * the end cover a candy's flight to its goal icon and the refusal of a negative duration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "effects/ParabolicSpline1To.h"
#include "effects/ParabolicSpline2To.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

#include "support/RunningRootTest.h"

namespace qz {
namespace {

// Allowed rounding error for points along a curve; the final position is compared exactly instead.
constexpr float kNear = 1e-3f;

// t is the progress handed to update(), from 0 at the start to 1 at the end, not a time in
// seconds.
struct Sample {
    float t;
    Vec2 position;
};

// One row of the table. start and end repeat what make already holds, so that the tests have
// expected values that do not come from the action.
struct Path {
    const char* name;
    std::function<ActionInterval*(float duration)> make;
    Vec2 start;
    Vec2 end;
    std::vector<Sample> samples;
};

// Lets GoogleTest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Path& p) {
    return out << p.name;
}

// The points are captured by value because the returned function is kept in kPaths long after
// these parameters are gone.
std::function<ActionInterval*(float)> oneParabola(Vec2 start, Vec2 end, float vertexY) {
    return
        [=](float duration) { return ParabolicSpline1To::create(duration, start, end, vertexY); };
}

std::function<ActionInterval*(float)> twoHalves(Vec2 start, Vec2 end, Vec2 control) {
    return
        [=](float duration) { return ParabolicSpline2To::create(duration, start, end, control); };
}

const Path kPaths[] = {
    {"ArcOverALevelPath",
     oneParabola({0, 0}, {100, 0}, 50),
     {0, 0},
     {100, 0},
     {{0.25f, {25, 37.5f}}, {0.5f, {50, 50}}, {0.75f, {75, 37.5f}}}},
    {"StraightUpPastTheEndAndBackDown",
     oneParabola({10, 0}, {10, 20}, 30),
     {10, 0},
     {10, 20},
     {{0.375f, {10, 15}}, {0.75f, {10, 30}}, {0.875f, {10, 25}}}},
    {"StraightUpAndBackToTheStart",
     oneParabola({10, 0}, {10, 0}, 30),
     {10, 0},
     {10, 0},
     {{0.25f, {10, 15}}, {0.5f, {10, 30}}, {0.75f, {10, 15}}}},
    {"VerticalWithStartEndAndVertexLevelStandsStill",
     oneParabola({10, 5}, {10, 5}, 5),
     {10, 5},
     {10, 5},
     {{0.5f, {10, 5}}}},
    {"VertexLevelWithTheStartCurvesFromIt",
     oneParabola({0, 0}, {100, 50}, 0),
     {0, 0},
     {100, 50},
     {{0.25f, {25, 3.125f}}, {0.5f, {50, 12.5f}}}},
    {"EndsAndVertexLevelIsStraight",
     oneParabola({0, 5}, {100, 5}, 5),
     {0, 5},
     {100, 5},
     {{0.5f, {50, 5}}}},
    {"VertexBetweenTheEndsNearerTheStartCurvesFromTheStart",
     oneParabola({0, 0}, {100, 100}, 30),
     {0, 0},
     {100, 100},
     {{0.5f, {50, 25}}}},
    {"VertexBetweenTheEndsNearerTheEndCurvesIntoTheEnd",
     oneParabola({0, 0}, {100, 100}, 70),
     {0, 0},
     {100, 100},
     {{0.25f, {25, 43.75f}}, {0.5f, {50, 75}}}},
    {"VerticalWithTheVertexBetweenTheEndsIsStraight",
     oneParabola({10, 0}, {10, 20}, 5),
     {10, 0},
     {10, 20},
     {{0.25f, {10, 5}}, {0.5f, {10, 10}}}},
    {"TwoHalvesThroughTheControlPoint",
     twoHalves({0, 0}, {100, 0}, {50, 50}),
     {0, 0},
     {100, 0},
     {{0.25f, {25, 37.5f}}, {0.5f, {50, 50}}, {0.75f, {75, 37.5f}}}},
    {"ControlLevelWithTheStartGivesAStraightFirstHalf",
     twoHalves({0, 50}, {100, 0}, {50, 50}),
     {0, 50},
     {100, 0},
     {{0.25f, {25, 50}}, {0.5f, {50, 50}}, {0.75f, {75, 37.5f}}}},
    {"ControlAboveTheStartGivesAStraightFirstHalf",
     twoHalves({0, 0}, {100, 0}, {0, 50}),
     {0, 0},
     {100, 0},
     {{0.25f, {0, 25}}, {0.5f, {0, 50}}, {0.75f, {50, 37.5f}}}},
};

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected, float tolerance) {
    // Compares each axis on its own, not the distance. A NaN coordinate fails too, because a
    // comparison with NaN is false.
    if (std::fabs(actual.x - expected.x) <= tolerance &&
        std::fabs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "at (" << actual.x << ", " << actual.y << "), expected (" << expected.x << ", "
           << expected.y << ")";
}

// Where the action puts a node at t.
Vec2 positionAt(ActionInterval* action, float t) {
    // A new node for every call keeps an earlier sample from influencing the next. Stopping the
    // action afterwards lets the same one be started again for another t, in any order.
    Node* node = Node::create();
    action->startWithTarget(node);
    action->update(t);
    action->stop();
    return node->getPosition();
}

class ParabolicSplineTest : public RunningRootTest {};

// The parameter is added in a class of its own, so the plain TEST_F cases can use the base fixture
// without one.
class ParabolicSplinePathTest : public ParabolicSplineTest,
                                public ::testing::WithParamInterface<Path> {};

TEST_P(ParabolicSplinePathTest, PassesThroughItsPoints) {
    const Path& p = GetParam();
    // The duration has no influence here, since positionAt() passes the progress itself.
    ActionInterval* action = p.make(1.0f);
    ASSERT_NE(action, nullptr);
    for (const Sample& s : p.samples) {
        EXPECT_TRUE(near(positionAt(action, s.t), s.position, kNear)) << "t = " << s.t;
    }
}

TEST_P(ParabolicSplinePathTest, StartsAtTheStartAndReachesTheEndExactlyWithoutAJump) {
    const Path& p = GetParam();
    ActionInterval* action = p.make(1.0f);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(near(positionAt(action, 0.0f), p.start, kNear));
    // A jump onto the end at t = 1 could hide a curve that finishes elsewhere. Just before it, the
    // first path is about 0.02 from its end in y, well inside 0.1, while a misplaced curve would
    // show.
    EXPECT_TRUE(near(positionAt(action, 0.9999f), p.end, 0.1f));
    EXPECT_EQ(positionAt(action, 1.0f), p.end);
}

TEST_P(ParabolicSplinePathTest, CloneFollowsTheSamePathAndReverseRunsItBackwards) {
    const Path& p = GetParam();
    ActionInterval* action = p.make(0.7f);
    ASSERT_NE(action, nullptr);
    ActionInterval* copy = action->clone();
    ActionInterval* back = action->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.7f);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.7f);
    for (int i = 0; i <= 16; ++i) {
        // Sixteenths are exact in a float, so 1 - t is exact as well and the reversed action is
        // sampled at precisely the mirrored point.
        const float t = static_cast<float>(i) / 16.0f;
        const Vec2 forward = positionAt(action, t);
        EXPECT_EQ(positionAt(copy, t), forward) << "t = " << t;
        // The copy repeats the same arithmetic and must match exactly; the reversed path is
        // computed from the other end, so rounding is allowed until its final point.
        EXPECT_TRUE(near(positionAt(back, 1.0f - t), forward, kNear)) << "t = " << t;
    }
    EXPECT_EQ(positionAt(back, 1.0f), p.start);
}

TEST_P(ParabolicSplinePathTest, RunByTheDirectorStartsAtTheStartAndEndsExactlyAtTheEnd) {
    const Path& p = GetParam();
    Node* node = addNode();
    node->runAction(p.make(0.5f));
    // The first frame must leave the node at the start, without already moving it along the path.
    frames(1);
    EXPECT_TRUE(near(node->getPosition(), p.start, kNear));
    // The cast drops a partial frame, so one more is run to be sure the full half second has
    // passed.
    frames(static_cast<int>(0.5f / kFrame) + 1);
    EXPECT_EQ(node->getPosition(), p.end);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
}

// The names become part of the test names, so each row needs a unique one made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Paths, ParabolicSplinePathTest, ::testing::ValuesIn(kPaths),
                         [](const ::testing::TestParamInfo<Path>& param) {
                             return std::string(param.param.name);
                         });

// A collected candy flies up to its goal icon with the vertex one cell height below it.
TEST_F(ParabolicSplineTest, ACandyFlyingToItsGoalIconDipsToTheVertexFirstAndLandsExactly) {
    const Vec2 from(100, 300);
    const Vec2 icon(400, 1100);
    // The vertex is at 300 - 80 = 220, below both ends, so the candy has to sink before it climbs
    // to 1100.
    const float vertexY = from.y - 80;
    Node* candy = addNode();
    candy->setPosition(from);
    candy->runAction(
        Spawn::create(EaseSineIn::create(ParabolicSpline1To::create(1.0f, from, icon, vertexY)),
                      ScaleTo::create(0.8f, 0.5f)));
    float lowest = from.y;
    // The flight takes one second, and these frames must outlast it for the landing check to hold.
    for (int i = 0; i < 70; ++i) {
        frames(1);
        lowest = std::min(lowest, candy->getPosition().y);
    }
    // Positions are seen once a frame, so the lowest one may fall just short of the vertex: up to
    // half a unit above it is accepted, below it only rounding.
    EXPECT_GE(lowest, vertexY - kNear);
    EXPECT_LE(lowest, vertexY + 0.5f);
    EXPECT_EQ(candy->getPosition(), icon);
    EXPECT_FLOAT_EQ(candy->getScale(), 0.5f);
}

TEST_F(ParabolicSplineTest, ANegativeDurationMakesNoAction) {
    // The points are ordinary ones, so the duration alone accounts for the null result.
    EXPECT_EQ(ParabolicSpline1To::create(-1.0f, {0, 0}, {100, 0}, 50), nullptr);
    EXPECT_EQ(ParabolicSpline2To::create(-1.0f, {0, 0}, {100, 0}, {50, 50}), nullptr);
}

}  // namespace
}  // namespace qz

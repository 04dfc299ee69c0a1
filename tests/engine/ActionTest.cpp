/*
 * Drives actions on nodes under a running root and checks what they do to the node, when they
 * finish and how the action manager copes with changes made during a frame. Tables feed
 * parameterized tests for easing curves, exact end values, clones with reverses, and callbacks
 * that tear nodes down; plain tests cover composites and pausing. An action's first frame adds no
 * time, so n + 1 frames give n frames of progress, and the expected numbers build on that. Checks
 * that hang on the exact frame use steps of 1/64 s, which binary floats hold exactly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceIn.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

#include "support/RunningRootTest.h"

namespace qz {
namespace {

// A frame length that adds up without rounding, for checks of the exact frame.
constexpr float kExactFrame = 1.0f / 64.0f;

// What a player sees of a node.
struct Look {
    Vec2 position;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float rotation = 0.0f;
    // An int, so that a failure prints a number; a uint8_t would be streamed as a character.
    int opacity = 255;
    bool visible = true;
};

Look lookOf(const Node* node) {
    return {node->getPosition(), node->getScaleX(),  node->getScaleY(),
            node->getRotation(), node->getOpacity(), node->isVisible()};
}

// Writes the whole look, defaults included. The opacity is narrowed to eight bits, so it must lie
// in 0 to 255.
void apply(Node* node, const Look& look) {
    node->setPosition(look.position);
    node->setScaleX(look.scaleX);
    node->setScaleY(look.scaleY);
    node->setRotation(look.rotation);
    node->setOpacity(static_cast<uint8_t>(look.opacity));
    node->setVisible(look.visible);
}

::testing::AssertionResult sameLook(const Look& actual, const Look& expected, float tolerance) {
    // The bound is inclusive, so a tolerance of 0 demands equal floats. Opacity and visibility are
    // compared exactly at any tolerance.
    auto near = [tolerance](float a, float b) { return std::fabs(a - b) <= tolerance; };
    if (near(actual.position.x, expected.position.x) &&
        near(actual.position.y, expected.position.y) && near(actual.scaleX, expected.scaleX) &&
        near(actual.scaleY, expected.scaleY) && near(actual.rotation, expected.rotation) &&
        actual.opacity == expected.opacity && actual.visible == expected.visible) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "position (" << actual.position.x << ", " << actual.position.y << ") scale ("
           << actual.scaleX << ", " << actual.scaleY << ") rotation " << actual.rotation
           << " opacity " << actual.opacity << " visible " << actual.visible << "; wanted ("
           << expected.position.x << ", " << expected.position.y << ") (" << expected.scaleX << ", "
           << expected.scaleY << ") " << expected.rotation << " " << expected.opacity << " "
           << expected.visible;
}

// Test names from the case names, made unique by their place in the table.
template <class Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    // GoogleTest accepts letters, digits and underscores here, and names must differ within a
    // suite. "sineIn" occurs twice, so the index is needed: "elasticOut0.5", at index 12 of the
    // ease table, becomes "elasticOut0_5_12".
    std::string name = param.param.name;
    for (char& ch : name) {
        // isalnum() is undefined for negative values, which a plain char may have; hence the cast.
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name + "_" + std::to_string(param.index);
}

class ActionTest : public RunningRootTest {};

// --- Eases: the curve at chosen points, seen through a move from x = 0 to x = 1. ---

struct EaseCase {
    const char* name;
    // Puts the ease around the move it is given. The table is built once at start-up, so it stores
    // functions and each test makes its own action.
    std::function<ActionInterval*(ActionInterval*)> wrap;
    // The fraction of the duration, from 0 to 1. As the move is one unit long, the expected x
    // position is also the height of the curve.
    float t;
    float expected;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const EaseCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<EaseCase> kEaseCases = {
    // 1 - cos(t pi / 2)
    {"sineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.25f, 0.0761205f},
    {"sineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f, 0.2928932f},
    // sin(t pi / 2)
    {"sineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.25f, 0.3826834f},
    {"sineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f, 0.7071068f},
    // (1 - cos(t pi)) / 2
    {"sineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.25f, 0.1464466f},
    {"sineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f, 0.5f},
    // 7.5625 t^2 on the first hop; 7.5625 (t - 1.5 / 2.75)^2 + 0.75 on the second
    {"bounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.25f, 0.47265625f},
    {"bounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.5f, 0.765625f},
    // 1 - bounceOut(1 - t)
    {"bounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.25f, 0.02734375f},
    {"bounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }, 0.5f, 0.234375f},
    // 2^(-10 t) sin((t - 0.075) 2 pi / 0.3) + 1: at 0.25 the sine is -1/2, at 0.5 it is +1/2
    {"elasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.25f,
     1.0f - 0.1767767f / 2.0f},
    {"elasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f},
    // period 0.5 at 0.5: 2^-5 sin(0.375 * 4 pi) + 1 = 1 - 1/32
    {"elasticOut0.5", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.5f); }, 0.5f,
     0.96875f},
    // 1 - elasticOut(1 - t): at 0.25 the sine of elasticOut(0.75) is 1
    {"elasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.25f, -0.0055243f},
    {"elasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }, 0.5f, -0.015625f},
};

class ActionEaseTest : public ActionTest, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(ActionEaseTest, FollowsTheCurveAndEndsExactly) {
    const EaseCase& c = GetParam();
    Node* node = addNode();
    ActionInterval* ease = c.wrap(MoveBy::create(1.0f, Vec2(1.0f, 0.0f)));
    ASSERT_NE(ease, nullptr);
    // The ease is stepped by hand here and not handed to a manager, so the test keeps its own
    // reference.
    ease->retain();
    // Gives the action its node and its starting point, so it has to precede update().
    ease->startWithTarget(node);
    ease->update(c.t);
    EXPECT_NEAR(node->getPositionX(), c.expected, 1e-5f) << c.name << " at " << c.t;
    // Both ends are compared without tolerance. The elastic formula by itself would give 1 + 2^-10
    // / 2, about 1.0005, at t = 1, so an ease has to pass on exactly 0 and 1 at its ends.
    ease->update(0.0f);
    EXPECT_EQ(node->getPositionX(), 0.0f) << c.name;
    ease->update(1.0f);
    EXPECT_EQ(node->getPositionX(), 1.0f) << c.name;
    ease->release();
}

INSTANTIATE_TEST_SUITE_P(Curves, ActionEaseTest, ::testing::ValuesIn(kEaseCases),
                         caseName<EaseCase>);

// --- Each action ends on its end value, not before its time. ---

struct EndCase {
    const char* name;
    Look start;
    std::function<FiniteTimeAction*()> make;
    Look end;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

// This and the next three helpers change one kind of property and leave the others at their
// defaults, so a case also checks that its action touches nothing else.
Look at(float x, float y) {
    Look look;
    look.position = Vec2(x, y);
    return look;
}

Look scaled(float sx, float sy) {
    Look look;
    look.scaleX = sx;
    look.scaleY = sy;
    return look;
}

Look rotated(float degrees) {
    Look look;
    look.rotation = degrees;
    return look;
}

Look faded(int opacity) {
    Look look;
    look.opacity = opacity;
    return look;
}

const std::vector<EndCase> kEndCases = {
    {"MoveTo", at(1.0f, 2.0f), [] { return MoveTo::create(0.5f, Vec2(30.1f, -7.3f)); },
     at(30.1f, -7.3f)},
    {"MoveBy", at(0.1f, 5.0f), [] { return MoveBy::create(0.25f, Vec2(0.2f, 20.0f)); },
     at(0.1f + 0.2f, 25.0f)},
    {"ScaleTo", scaled(0.3f, 0.7f), [] { return ScaleTo::create(0.3f, 2.0f); }, scaled(2, 2)},
    {"ScaleTo x y", scaled(1, 1), [] { return ScaleTo::create(0.3f, 1.15f, 0.82f); },
     scaled(1.15f, 0.82f)},
    {"ScaleBy", scaled(0.5f, 0.5f), [] { return ScaleBy::create(0.3f, 2.0f, 3.0f); },
     scaled(1.0f, 1.5f)},
    {"RotateTo back from many turns", rotated(840), [] { return RotateTo::create(0.5f, 0); },
     rotated(0)},
    {"RotateTo beyond a turn", rotated(0), [] { return RotateTo::create(0.2f, 400); },
     rotated(400)},
    {"RotateBy", rotated(10), [] { return RotateBy::create(1.5f, 360); }, rotated(370)},
    {"FadeTo", faded(255), [] { return FadeTo::create(0.3f, 125); }, faded(125)},
    {"FadeOut", faded(200), [] { return FadeOut::create(0.5f); }, faded(0)},
    {"FadeIn", faded(0), [] { return FadeIn::create(0.5f); }, faded(255)},
    {"bounce-in MoveTo", at(360, 1400),
     [] { return EaseBounceIn::create(MoveTo::create(0.25f, Vec2(360, 600))); }, at(360, 600)},
    {"elastic-out ScaleTo", scaled(0, 0),
     [] { return EaseElasticOut::create(ScaleTo::create(0.6f, 1.0f)); }, scaled(1, 1)},
    {"sine-in-out MoveTo", at(0, 0.3f),
     [] { return EaseSineInOut::create(MoveTo::create(0.8f, Vec2(0, 5.3f))); }, at(0, 5.3f)},
    {"Sequence ending in a zero-length move", at(0, 0),
     [] {
         // The zero-length move has no time of its own and must still be applied when the first
         // move ends; that is where y = 4 comes from.
         return Sequence::create(MoveBy::create(0.5f, Vec2(3, 0)), MoveBy::create(0, Vec2(0, 4)));
     },
     at(3, 4)},
    {"Sequence starting with a zero-length move", at(0, 0),
     [] {
         return Sequence::create(MoveBy::create(0, Vec2(5, 0)), MoveTo::create(0.5f, Vec2(5, 5)));
     },
     at(5, 5)},
    {"Sequence of a single move", at(0, 0),
     [] { return Sequence::create(MoveTo::create(0.2f, Vec2(7, 0))); }, at(7, 0)},
    {"Spawn of move and fade", at(0, 0),
     [] { return Spawn::create(MoveTo::create(0.5f, Vec2(0, 9)), FadeTo::create(1.0f, 0)); },
     [] {
         Look look = at(0, 9);
         look.opacity = 0;
         return look;
     }()},
    {"Repeat of a move", at(0, 0),
     [] { return Repeat::create(MoveBy::create(0.25f, Vec2(0.1f, 0)), 4); },
     at(0.1f + 0.1f + 0.1f + 0.1f, 0)},
    {"Hide in a sequence", Look{},
     [] { return Sequence::create(DelayTime::create(0.1f), Hide::create()); },
     [] {
         Look look;
         look.visible = false;
         return look;
     }()},
};

class ActionEndTest : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(ActionEndTest, EndsExactlyOnItsEndValueInTime) {
    const EndCase& c = GetParam();
    Node* node = addNode();
    apply(node, c.start);
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr);
    // Rounded and not cut off, as the quotient can come out just below a whole number and would
    // then lose a frame.
    const int nominalFrames = static_cast<int>(std::lround(action->getDuration() / kFrame));
    node->runAction(action);

    // The first frame only shows the start; one frame short of the duration it still runs.
    frames(nominalFrames);
    EXPECT_EQ(node->getNumberOfRunningActions(), nominalFrames > 0 ? 1 : 0);
    // One frame to reach the end, as the first one added no time, and one to spare for rounding in
    // the summed frame lengths.
    frames(2);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    EXPECT_TRUE(sameLook(lookOf(node), c.end, 0.0f));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionEndTest, ::testing::ValuesIn(kEndCases), caseName<EndCase>);

// --- A clone plays like the original, and the reverse brings the node back. ---

struct ReverseCase {
    const char* name;
    std::function<FiniteTimeAction*()> make;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const ReverseCase& c, std::ostream* out) {
    *out << c.name;
}

// Each case has to leave the node changed, or the test could not tell a working reverse from one
// that does nothing. "Show" hides the node going forwards; its reverse has to make the node
// visible again.
const std::vector<ReverseCase> kReverseCases = {
    {"MoveBy", [] { return MoveBy::create(0.25f, Vec2(12, -3)); }},
    {"ScaleBy", [] { return ScaleBy::create(0.25f, 2.0f, 0.5f); }},
    {"RotateBy", [] { return RotateBy::create(0.25f, 135); }},
    {"FadeOut", [] { return FadeOut::create(0.25f); }},
    {"Sequence",
     [] { return Sequence::create(MoveBy::create(0.2f, Vec2(4, 0)), RotateBy::create(0.1f, 90)); }},
    {"Spawn of unequal lengths",
     [] { return Spawn::create(MoveBy::create(0.1f, Vec2(0, 8)), ScaleBy::create(0.3f, 3)); }},
    {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, Vec2(1, 1)), 3); }},
    {"sine-in", [] { return EaseSineIn::create(MoveBy::create(0.2f, Vec2(5, 5))); }},
    {"bounce-out", [] { return EaseBounceOut::create(MoveBy::create(0.2f, Vec2(0, -50))); }},
    {"elastic-out", [] { return EaseElasticOut::create(RotateBy::create(0.3f, 45), 0.4f); }},
    {"Show", [] { return Sequence::create(Hide::create(), DelayTime::create(0.1f)); }},
};

class ActionReverseTest : public ActionTest, public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(ActionReverseTest, CloneMatchesAndReverseReturnsToTheStart) {
    const ReverseCase& c = GetParam();
    Node* original = addNode();
    Node* copy = addNode();
    const Look start = lookOf(original);
    FiniteTimeAction* action = c.make();
    ASSERT_NE(action, nullptr);
    // Kept beyond its run, for its reverse.
    action->retain();
    // The cast cuts off a part frame; of the two extra frames one makes up for that and one for
    // the first frame, which adds no time.
    const int enoughFrames = static_cast<int>(action->getDuration() / kFrame) + 2;
    original->runAction(action);
    // Cloned when the original has already been handed to a node, so the clone must copy the
    // settings and none of the running state. Both advance in the same frames, which allows a
    // tolerance of 0 below.
    copy->runAction(action->clone());
    frames(enoughFrames);
    EXPECT_FALSE(sameLook(lookOf(original), start, 1e-4f)) << "the action did nothing";
    EXPECT_TRUE(sameLook(lookOf(copy), lookOf(original), 0.0f)) << "the clone differs";

    FiniteTimeAction* reverse = action->reverse();
    ASSERT_NE(reverse, nullptr);
    EXPECT_FLOAT_EQ(reverse->getDuration(), action->getDuration());
    // The test's reference goes before the reverse runs, so the reverse may not rely on it to keep
    // anything alive.
    action->release();
    original->runAction(reverse);
    frames(enoughFrames);
    EXPECT_TRUE(sameLook(lookOf(original), start, 1e-4f));
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionReverseTest, ::testing::ValuesIn(kReverseCases),
                         caseName<ReverseCase>);

// --- Composites. ---

TEST_F(ActionTest, SequenceRunsItsStepsInOrderEachFromTheExactEndOfTheLast) {
    Node* node = addNode();
    std::vector<std::string> log;
    std::vector<Vec2> seenAt;
    auto note = [&](const char* what) {
        return CallFuncN::create([&log, &seenAt, what](Node* n) {
            log.push_back(what);
            seenAt.push_back(n->getPosition());
        });
    };
    // A frame need not end just where a step does. The sequence must put a finished step on its
    // end value before it starts the next, or the callback after the first move would see an x
    // other than 10.3. The zero-length delay between two callbacks must not swallow either of
    // them.
    node->runAction(Sequence::create(note("start"), MoveBy::create(0.25f, Vec2(10.3f, 0)),
                                     note("moved"), DelayTime::create(0), note("waited"),
                                     MoveTo::create(0.25f, Vec2(0, 50.7f)), note("end")));
    frames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "moved", "waited", "end"}));
    ASSERT_EQ(seenAt.size(), 4u);
    EXPECT_EQ(seenAt[0], Vec2(0, 0));
    EXPECT_EQ(seenAt[1], Vec2(10.3f, 0));
    EXPECT_EQ(seenAt[2], Vec2(10.3f, 0));
    EXPECT_EQ(seenAt[3], Vec2(0, 50.7f));
}

TEST_F(ActionTest, SpawnLastsAsLongAsItsLongestAction) {
    Node* node = addNode();
    Spawn* spawn = Spawn::create(MoveBy::create(1.0f, Vec2(0, 30)), DelayTime::create(0.5f),
                                 FadeOut::create(0.5f));
    ASSERT_NE(spawn, nullptr);
    EXPECT_FLOAT_EQ(spawn->getDuration(), 1.0f);
    node->runAction(spawn);
    // After the first frame and half a second the fade is over while the move goes on.
    frames(33, kExactFrame);
    EXPECT_EQ(node->getOpacity(), 0);
    // 32 of the 33 frames add time: 32 / 64 = 0.5 s, which is half of the 30 units.
    EXPECT_EQ(node->getPositionY(), 15.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    struct Case {
        // A function, because a step is made twice per case: one goes into the sequence, the other
        // is just read for its duration.
        FiniteTimeAction* (*step)();
        unsigned times;
    };
    const Case cases[] = {
        {[]() -> FiniteTimeAction* { return DelayTime::create(0.1f); }, 3},
        {[]() -> FiniteTimeAction* { return MoveBy::create(0.05f, Vec2(1, 0)); }, 7},
        // Zero-length, so all runs fall in one frame.
        {[]() -> FiniteTimeAction* { return Show::create(); }, 5},
    };
    for (const Case& c : cases) {
        Node* node = addNode();
        int runs = 0;
        // The callback closes each round, so runs counts completed rounds. It adds no time of its
        // own: 7 rounds of 0.05 s give 0.35 s.
        Repeat* repeat = Repeat::create(
            Sequence::create(c.step(), CallFunc::create([&runs] { ++runs; })), c.times);
        ASSERT_NE(repeat, nullptr);
        EXPECT_FLOAT_EQ(repeat->getDuration(),
                        c.step()->getDuration() * static_cast<float>(c.times));
        node->runAction(repeat);
        frames(60);
        EXPECT_EQ(runs, static_cast<int>(c.times));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0);
    }
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAndNeverEnds) {
    Node* node = addNode();
    int beats = 0;
    RepeatForever* forever = RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&beats] { ++beats; })));
    node->runAction(forever);
    // First frame, then one second: a beat every quarter second.
    frames(64, kExactFrame);
    // 64 frames are 63/64 s of progress, which covers the beats at 0.25, 0.5 and 0.75 s. The next
    // frame reaches 1 s and the fourth beat.
    EXPECT_EQ(beats, 3);
    frames(1, kExactFrame);
    EXPECT_EQ(beats, 4);
    frames(64 * 60, kExactFrame);
    // 60 s more at 4 beats a second. Each round has to begin at the moment the last one ended; if
    // it spent a frame on showing its start again, a beat would take 17 frames instead of 16, and
    // 3840 frames would give about 225 beats, not 240.
    EXPECT_EQ(beats, 4 + 4 * 60);
    EXPECT_FALSE(forever->isDone());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1);
}

TEST_F(ActionTest, RepeatForeverOfMovesThereAndBackStaysOnItsPath) {
    Node* node = addNode();
    node->runAction(RepeatForever::create(Sequence::create(MoveBy::create(1.0f / 6, Vec2(6, 0)),
                                                           MoveBy::create(1.0f / 6, Vec2(-6, 0)),
                                                           DelayTime::create(0.5f))));
    // Looked at after every single frame and without tolerance, because an overshoot at a turn
    // could show for one frame and be gone from the end position.
    for (int i = 0; i < 600; ++i) {
        frames(1);
        ASSERT_GE(node->getPositionX(), 0.0f) << "frame " << i;
        ASSERT_LE(node->getPositionX(), 6.0f) << "frame " << i;
    }
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);
}

// --- The manager: timing of calls, removal during a frame, pausing. ---

class ActionManagerTest : public ActionTest {};

TEST_F(ActionManagerTest, CallFuncRunsOnceOnTheFrameItsTimeComes) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(
        Sequence::create(DelayTime::create(0.5f), CallFunc::create([&calls] { ++calls; })));
    // The first frame shows the start; 32 frames of 1/64 s later the half second is up.
    frames(32, kExactFrame);
    EXPECT_EQ(calls, 0);
    frames(1, kExactFrame);
    EXPECT_EQ(calls, 1);
    frames(100, kExactFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionManagerTest, RemoveSelfTakesTheNodeOutOfItsParent) {
    for (const bool cleanup : {true, false}) {
        Node* node = addNode();
        node->retain();
        // An endless second action: once the removing sequence is done, the count of running
        // actions tells whether clean-up stopped this one.
        node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360)));
        node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(cleanup)));
        frames(10);
        EXPECT_EQ(node->getParent(), nullptr) << "cleanup " << cleanup;
        EXPECT_EQ(_root->getChildrenCount(), 0) << "cleanup " << cleanup;
        // Clean-up stops the node's other actions; without it they go on.
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0 : 1) << "cleanup " << cleanup;
        node->release();
    }
}

// A callback that tears down nodes and actions while the manager is stepping them. Nodes that
// are removed are held by nothing but their actions, so a stale pointer shows under ASan.
struct TearDownCase {
    const char* name;
    std::function<void(Node* self, Node* sibling)> tearDown;
    // Out of three: the rest of the sequence that tears down, the second sequence of the same
    // node, and the sibling's. Removing the sibling leaves the first two, while stopping or
    // removing self leaves the sibling's alone.
    int laterCalls;
    int nodesLeft;
};
// Test output names the case instead of dumping its bytes.
void PrintTo(const TearDownCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<TearDownCase> kTearDownCases = {
    {"removes its own node", [](Node* self, Node*) { self->removeFromParent(); }, 1, 1},
    {"stops its own node's actions", [](Node* self, Node*) { self->stopAllActions(); }, 1, 2},
    {"removes a sibling with actions", [](Node*, Node* sibling) { sibling->removeFromParent(); }, 2,
     1},
    {"stops every action",
     [](Node*, Node*) { Director::getInstance()->getActionManager()->removeAllActions(); }, 0, 2},
    {"removes both nodes",
     [](Node* self, Node* sibling) {
         sibling->removeFromParent();
         self->removeFromParent();
     },
     0, 0},
};

class ActionTearDownTest : public ActionTest, public ::testing::WithParamInterface<TearDownCase> {};

TEST_P(ActionTearDownTest, ACallbackMayRemoveNodesAndActionsMidFrame) {
    const TearDownCase& c = GetParam();
    Node* self = addNode();
    Node* sibling = addNode();
    int laterCalls = 0;
    auto later = [&laterCalls] { return CallFunc::create([&laterCalls] { ++laterCalls; }); };
    const auto tearDown = c.tearDown;
    // Removal happens inside a step of a sequence that is itself inside a spawn beside a move,
    // followed by more steps of the same sequence and by other actions of both nodes.
    self->runAction(Spawn::create(
        Sequence::create(DelayTime::create(0.1f),
                         CallFuncN::create([tearDown, sibling](Node* n) { tearDown(n, sibling); }),
                         later()),
        MoveBy::create(0.2f, Vec2(10, 0))));
    // These two come due at 0.2 s, after the tear-down at 0.1 s, so they count only if their
    // node's actions survived it.
    self->runAction(Sequence::create(DelayTime::create(0.2f), later()));
    sibling->runAction(Sequence::create(DelayTime::create(0.2f), later()));
    frames(30);
    EXPECT_EQ(laterCalls, c.laterCalls);
    EXPECT_EQ(_root->getChildrenCount(), c.nodesLeft);
}

INSTANTIATE_TEST_SUITE_P(Callbacks, ActionTearDownTest, ::testing::ValuesIn(kTearDownCases),
                         caseName<TearDownCase>);

TEST_F(ActionManagerTest, APausedNodeHoldsStillAndGoesOnWhenResumed) {
    Node* node = addNode();
    // 64 units in 64 frames of 1/64 s make one unit a frame, so 17 frames show 16 units.
    node->runAction(MoveBy::create(1.0f, Vec2(64, 0)));
    frames(17, kExactFrame);
    EXPECT_EQ(node->getPositionX(), 16.0f);
    node->pause();
    frames(30, kExactFrame);
    EXPECT_EQ(node->getPositionX(), 16.0f);
    node->resume();
    frames(24, kExactFrame);
    // 24 frames give 24 units: the paused time is not caught up on, and no frame is lost on
    // resuming as it is at the first start. The next 30 frames would reach 70, but the move stops
    // at its end, 64.
    EXPECT_EQ(node->getPositionX(), 40.0f);
    frames(30, kExactFrame);
    EXPECT_EQ(node->getPositionX(), 64.0f);
}

TEST_F(ActionManagerTest, ANodeOutsideTheSceneStartsItsActionsWhenItEnters) {
    Node* node = Node::create();
    node->runAction(MoveBy::create(0.5f, Vec2(0, 32)));
    frames(20, kExactFrame);
    EXPECT_EQ(node->getPositionY(), 0.0f);
    _root->addChild(node);
    // The 20 frames outside the scene do not count. After entering, the first frame shows the
    // start and 16 more cover half of the 32-frame move, 16 of 32 units.
    frames(17, kExactFrame);
    EXPECT_EQ(node->getPositionY(), 16.0f);
}

}  // namespace
}  // namespace qz

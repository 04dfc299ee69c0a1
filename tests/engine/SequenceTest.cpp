/*
 * Checks that a sequence made from a list behaves just like a chain of two-part sequences. The
 * trace function plays the same steps in either form, wrapped in a given ease, and turns the
 * node's look after each frame and the callback log into text, so the two forms can be compared as
 * plain lists. A separate test reverses a sequence and follows it part by part.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBounceOut.h"
#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace qz {
namespace {

// Moves, instants of no length and callbacks, as a candy's fall and its landing use them.
std::vector<FiniteTimeAction*> steps(std::vector<std::string>& log, const int& frame) {
    // The callbacks read the frame number through a reference at the moment they fire, so each log
    // entry tells when it ran. The log and the counter must therefore outlive the action.
    auto note = [&log, &frame](const char* what) {
        return CallFunc::create(
            [&log, &frame, what] { log.push_back(std::string(what) + std::to_string(frame)); });
    };
    return {MoveBy::create(0.1f, Vec2(3, 0)),
            note("a"),
            RotateBy::create(0.05f, 30),
            MoveBy::create(0, Vec2(0, 2)),
            DelayTime::create(0.07f),
            note("b"),
            ScaleTo::create(0.1f, 2),
            MoveBy::create(0.13f, Vec2(-1, 5)),
            note("c")};
}

// Every frame's position, rotation and scale, then the callbacks with their frames.
std::vector<std::string> trace(const std::function<ActionInterval*(ActionInterval*)>& ease,
                               bool asNestedPairs) {
    std::vector<std::string> log;
    int frame = 0;
    std::vector<FiniteTimeAction*> list = steps(log, frame);
    Sequence* sequence = nullptr;
    if (asNestedPairs) {
        // Folds the list from the left: steps 0 and 1 form a pair, that pair and step 2 form the
        // next, and so on. Nine steps give eight nested pairs, and sequence ends up as the
        // outermost.
        FiniteTimeAction* joined = list[0];
        for (size_t i = 1; i < list.size(); ++i) {
            joined = sequence = Sequence::createWithTwoActions(joined, list[i]);
        }
    } else {
        sequence = Sequence::create(list);
    }
    ActionInterval* action = ease(sequence);
    // References of our own to the action and the node, given back after the loop, keep both valid
    // for the whole playback.
    action->retain();
    Node* node = Node::create();
    node->retain();
    std::vector<std::string> looks;
    action->startWithTarget(node);
    // The steps last 0.45 s in all, about 27 frames; the limit of 200 ends the loop even if the
    // action never reports that it is done.
    for (; frame < 200 && !action->isDone(); ++frame) {
        action->step(1.f / 60.f);
        looks.push_back(
            std::to_string(node->getPositionX()) + "," + std::to_string(node->getPositionY()) +
            " r" + std::to_string(node->getRotation()) + " s" + std::to_string(node->getScaleX()));
    }
    action->release();
    node->release();
    // With the callback log appended, one comparison covers both the motion and the frames in
    // which the callbacks fired.
    looks.insert(looks.end(), log.begin(), log.end());
    return looks;
}

TEST(SequenceTest, AListPlaysFrameForFrameAsTheNestedPairsItStandsFor) {
    // Elastic curves leave the range from 0 to 1 and a bounce runs back on itself, so the sequence
    // is also driven past its ends and backwards over the borders between steps.
    const std::vector<std::pair<const char*, std::function<ActionInterval*(ActionInterval*)>>>
        eases = {
            {"no ease", [](ActionInterval* a) { return a; }},
            {"elastic in", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
            {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }},
            {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        };
    for (const auto& [name, ease] : eases) {
        const std::vector<std::string> nested = trace(ease, true);
        const std::vector<std::string> list = trace(ease, false);
        EXPECT_EQ(list, nested) << name;
        // Two empty or cut-short traces would also be equal, so a minimum length is required.
        EXPECT_GT(nested.size(), 20u) << name;
    }
}

TEST(SequenceTest, ReversedListRunsItsStepsBackwards) {
    Node* node = Node::create();
    node->retain();
    Sequence* forward =
        Sequence::create(MoveBy::create(0.1f, Vec2(4, 0)), MoveBy::create(0.1f, Vec2(0, 6)),
                         RotateBy::create(0.1f, 45));
    // Reversing turns round both the order and each part: rotate by -45, then move by (0, -6),
    // then by (-4, 0).
    Sequence* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    backward->retain();
    backward->startWithTarget(node);
    // After this zero step, each of the three 0.1 s steps below covers exactly one part, so the
    // checks fall on the borders between parts.
    backward->step(0.f);
    backward->step(0.1f);
    EXPECT_FLOAT_EQ(node->getRotation(), -45.f) << "the rotation first";
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.f);
    backward->step(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionY(), -6.f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0.f);
    backward->step(0.1f);
    EXPECT_FLOAT_EQ(node->getPositionX(), -4.f);
    backward->release();
    node->release();
}

}  // namespace
}  // namespace qz

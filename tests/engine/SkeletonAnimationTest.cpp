/*
 * Plays two short animations on a skeleton with a single part and checks its pose, its completion
 * reports and how it deals with bad input. SetUp writes the skeleton, atlas and sheet into the
 * test's own folder; make loads them, attaches a listener and puts the skeleton into a running
 * scene. A test then starts an animation, advances the runner by frames or seconds, and reads the
 * part and the recorded completions. Timing matters throughout: "pop" takes 0.5 s and "spin" 0.25
 * s.
 */
#include "RenderTestSupport.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Sprite.h"

namespace qz {
namespace {

// One part, "square.png" of the render fixture sheet; "pop" moves it from (0, 0) to (100, 0)
// in 0.5 s, "spin" turns it in 0.25 s.
const char* const kSkeleton = R"({
  "size": [64, 32],
  "parts": [{"name": "dot", "frame": "square.png"}],
  "animations": {
    "pop": {"duration": 0.5, "tracks": [{"part": "dot",
            "keys": [[0, 0, 0, 1, 1, 0, 255], [0.5, 100, 0, 2, 2, 90, 0]]}]},
    "spin": {"duration": 0.25, "tracks": [{"part": "dot", "color": [255, 0, 0],
             "keys": [[0, 0, 0, 1, 1, 0, 255], [0.25, 0, 0, 1, 1, 360, 255]]}]}
  }
})";

class SkeletonAnimationTest : public RenderFixture {
  protected:
    void SetUp() override {
        // The base call comes first: it drops cached data left by an earlier test before this one
        // loads its own files.
        RenderFixture::SetUp();
        // The image goes into the same folder as the sheet that uses it, while the atlas names the
        // sheet by its full path.
        copyToTemp("sheet.png");
        const std::string sheet = copyToTemp("sheet.plist");
        _atlas = writeTemp("fx.atlas", "{\"sheets\": [\"" + sheet + "\"]}");
        _json = writeTemp("fx.json", kSkeleton);
    }

    // A skeleton running in a scene, reporting completions into `completions`.
    SkeletonAnimation* make() {
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(_json, _atlas, 1.f);
        // A fatal assertion cannot be used in a function that returns a value, so a failed load is
        // noted here and null is returned. Callers must check for it before going on.
        EXPECT_NE(skeleton, nullptr);
        if (skeleton != nullptr) {
            skeleton->setCompleteListener(
                [this](int track, int loops) { completions.emplace_back(track, loops); });
            drawFrame(skeleton);
        }
        return skeleton;
    }

    // The unchecked cast relies on the skeleton's first child being the sprite of its one part.
    static Sprite* part(SkeletonAnimation* skeleton) {
        return static_cast<Sprite*>(skeleton->getChildren().at(0));
    }

    // Pairs of track and loop count, in the order the listener received them.
    std::vector<std::pair<int, int>> completions;
    std::string _atlas;
    std::string _json;
};

TEST_F(SkeletonAnimationTest, PlaysOnceToTheEndAndReportsOnce) {
    SkeletonAnimation* skeleton = make();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->setAnimation(0, "pop", false));
    // Fifteen frames are 0.25 s, half of "pop", so x is halfway from 0 to 100 and the scale
    // halfway from 1 to 2.
    runner.step(15);
    EXPECT_NEAR(part(skeleton)->getPositionX(), 50.f, 0.5f);
    EXPECT_NEAR(part(skeleton)->getScale(), 1.5f, 0.01f);
    EXPECT_TRUE(completions.empty());
    runner.step(15);
    EXPECT_EQ(completions, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_FLOAT_EQ(part(skeleton)->getPositionX(), 100.f);
    // Running on well past the end must bring no second report, and the current name becomes empty
    // once nothing plays.
    runner.runFor(2.f);
    EXPECT_EQ(completions.size(), 1u);
    EXPECT_EQ(skeleton->getCurrentAnimationName(), "");
}

TEST_F(SkeletonAnimationTest, ALoopReportsEveryLoop) {
    SkeletonAnimation* skeleton = make();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->setAnimation(0, "spin", true));
    // 0.8 s holds three full loops of 0.25 s, and the reported loop count keeps rising while the
    // animation stays current.
    runner.runFor(0.8f);
    EXPECT_EQ(completions, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(skeleton->getCurrentAnimationName(), "spin");
    EXPECT_EQ(part(skeleton)->getColor(), Color3B(255, 0, 0));
}

TEST_F(SkeletonAnimationTest, AnUnknownNameIsReportedAndPlaysNothing) {
    SkeletonAnimation* skeleton = make();
    ASSERT_NE(skeleton, nullptr);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(skeleton->setAnimation(0, "nosuch", false));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("\"nosuch\""), std::string::npos);
    EXPECT_EQ(skeleton->findAnimation("nosuch"), nullptr);
    runner.runFor(1.f);
    EXPECT_TRUE(completions.empty());
    // The skeleton is in the scene, but with no animation started it draws no quads.
    EXPECT_TRUE(recorder().getQuads().empty());
}

TEST_F(SkeletonAnimationTest, AQueuedAnimationFollowsTheCurrentOne) {
    SkeletonAnimation* skeleton = make();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->setAnimation(0, "pop", false));
    ASSERT_TRUE(skeleton->addAnimation(0, "spin", false));
    // "pop" ends at 0.5 s, so this point lies within "spin", which ends at 0.75 s. The next 0.3 s
    // pass that end too, giving one report for each animation.
    runner.runFor(0.55f);
    EXPECT_EQ(skeleton->getCurrentAnimationName(), "spin");
    runner.runFor(0.3f);
    EXPECT_EQ(completions.size(), 2u);
}

TEST_F(SkeletonAnimationTest, AListenerMayDropTheChildrenOrTheSkeletonItself) {
    for (const bool dropSkeleton : {false, true}) {
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(_json, _atlas, 1.f);
        ASSERT_NE(skeleton, nullptr);
        int calls = 0;
        skeleton->setCompleteListener([skeleton, dropSkeleton, &calls](int, int) {
            // Counting comes before the removal, because removing the skeleton can destroy it
            // together with this listener and its captures.
            ++calls;
            if (dropSkeleton) {
                skeleton->removeFromParentAndCleanup(true);
            } else {
                skeleton->removeAllChildrenWithCleanup(true);
            }
        });
        // The holder stays in the scene, so its child count can still be read after the skeleton
        // is gone.
        Node* holder = Node::create();
        holder->addChild(skeleton);
        drawFrame(holder);
        skeleton->setAnimation(0, "spin", true);
        runner.runFor(0.6f);
        // Loops end at 0.25 s and 0.5 s within the 0.6 s. A removed skeleton reports only the
        // first; one that merely lost its children plays on and reports both.
        EXPECT_EQ(calls, dropSkeleton ? 1 : 2);
        EXPECT_EQ(holder->getChildrenCount(), dropSkeleton ? 0 : 1);
    }
}

TEST_F(SkeletonAnimationTest, MissingOrMalformedFilesGiveNull) {
    const std::string broken = writeTemp("broken.json", "{\"parts\": 3, \"animations\": {}}");
    // The key has three numbers, where the working skeleton above has seven in each.
    const std::string badKey = writeTemp(
        "badkey.json",
        R"({"parts": [{"name": "a", "frame": "x.png"}], "animations": {"x": {"duration": 1,
            "tracks": [{"part": "a", "keys": [[0, 1, 2]]}]}}})");
    // The last pair passes the atlas as the skeleton: it is readable JSON but has neither parts
    // nor animations.
    for (const auto& files :
         std::vector<std::pair<std::string, std::string>>{{"missing.json", _atlas},
                                                          {_json, "missing.atlas"},
                                                          {broken, _atlas},
                                                          {badKey, _atlas},
                                                          {_atlas, _atlas}}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(SkeletonAnimation::createWithJsonFile(files.first, files.second), nullptr)
            << files.first;
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("skeleton file"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace qz

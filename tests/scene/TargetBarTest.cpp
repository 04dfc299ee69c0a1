/*
 * Checks the bar that shows moves or time, targets, score and stars against levels built from
 * small descriptions. build() creates the level and the bar, run() puts the bar into a running
 * scene, and the tests then call the update methods and read the resulting labels, pictures and
 * scales. Animated changes are checked twice, right after the update and again once the runner has
 * advanced past the animation. The fixture holds its own reference to the bar and keeps the level
 * alive beside it.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "core/CandyPictures.h"
#include "engine/core/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "level/Level.h"
#include "scene/TargetBar.h"
#include "scene/TargetNode.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

// Pairs of target id and count; the placement test takes the first one to four of them.
const std::vector<std::pair<int, int>> kFourGoals = {{1, 10}, {2, 20}, {78, 30}, {83, 40}};

// The bar as the game scene holds it: in a full-screen layer at the origin, beside the board.
class TargetBarTest : public BoardFixture {
  protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Director::getInstance()->setDesignResolutionSize(720, 1200);
    }
    void TearDown() override {
        // Drops the reference that came from new in build(). Tests that release the bar themselves
        // set it to null, which keeps this from releasing it twice.
        if (bar != nullptr) {
            bar->release();
        }
        BoardFixture::TearDown();
    }

    // Replaces the fixture's level, which destroys the previous one, and overwrites bar, so a test
    // that builds in a loop releases the old bar first. The checks are EXPECT because ASSERT
    // macros cannot be used in a function that returns a value.
    TargetBar* build(const TestLevel& description) {
        level = description.build();
        EXPECT_NE(level, nullptr);
        level->reset();
        bar = new TargetBar();
        EXPECT_TRUE(bar->initWithLevel(level.get()));
        return bar;
    }

    // Runs the bar in a scene so that its actions play.
    void run() {
        Scene* scene = Scene::create();
        scene->addChild(bar);
        runner.runScene(scene);
    }

    // A missing label yields a text such as "<no lbl_modetitle>", so the comparison fails with the
    // name in its message instead of dereferencing null.
    static std::string text(const Node* root, const std::string& name) {
        const auto* label = Widget::seekByName<Text>(const_cast<Node*>(root), name);
        return label != nullptr ? label->getString() : "<no " + name + ">";
    }

    // The zero vector is relative to the icon's anchor point, so this is where the anchor lies in
    // world coordinates.
    static Vec2 iconOnScreen(const TargetNode* node) {
        return node->targetIcon->convertToWorldSpaceAR(Vec2());
    }

    std::unique_ptr<Level> level;
    TargetBar* bar = nullptr;
};

TEST_F(TargetBarTest, ShowsMovesOrTimeLeft) {
    struct Case {
        bool timeLimited;
        int left;
        const char* title;
        const char* shown;
    };
    // With a time limit movesLeft counts seconds, shown as minutes and two-digit seconds: 90 is
    // 1:30 and 59 is 0:59.
    const Case cases[] = {
        {false, 25, "MOVE", "25"},  {false, 0, "MOVE", "0"},      {true, 90, "TIME", "1:30"},
        {true, 59, "TIME", "0:59"}, {true, 600, "TIME", "10:00"}, {true, 0, "TIME", "0:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TestLevel description;
        description.timeLimited = c.timeLimited;
        // Differs from every value of left below, so the label has to change when updateMoveTime()
        // reads the level again. As a time, 77 s is 1:17.
        description.moves = 77;
        build(description);
        EXPECT_EQ(text(bar, "lbl_modetitle"), c.title);
        EXPECT_EQ(bar->stepLabel->getString(), c.timeLimited ? "1:17" : "77");
        level->movesLeft = c.left;
        bar->updateMoveTime();
        EXPECT_EQ(bar->stepLabel->getString(), c.shown);
        bar->release();
        bar = nullptr;
    }
}

TEST_F(TargetBarTest, PlacesOneToFourTargetsAndTellsTheLevelWhereTheyAre) {
    struct Case {
        int count;
        std::vector<float> xs;
        float scale;
    };
    // Spacing and scale shrink as targets are added: 92 apart for two, 72 for three, 58 for four.
    // The rows for two and four are not centred on zero.
    const Case cases[] = {
        {1, {0.f}, 0.9f},
        {2, {-42.f, 50.f}, 0.9f},
        {3, {-72.f, 0.f, 72.f}, 0.6f},
        {4, {-92.f, -34.f, 24.f, 82.f}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        TestLevel description;
        description.targets.assign(kFourGoals.begin(), kFourGoals.begin() + c.count);
        build(description);
        Layer* sceneLayer = Layer::create();
        Board* board = Board::createWithLevel(level.get());
        ASSERT_NE(board, nullptr);
        sceneLayer->addChild(board, 2);
        sceneLayer->addChild(bar, 1);
        for (int i = 0; i < Level::kMaxTargets; ++i) {
            TargetNode* node = bar->targetNodes[i];
            // Slots past the count stay null with a zero position. Skipping them also keeps the
            // index inside xs, which has just count entries.
            if (i >= c.count) {
                EXPECT_EQ(node, nullptr);
                EXPECT_EQ(level->targetPositions[i], Vec2());
                continue;
            }
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getName(), "target_" + std::to_string(i));
            EXPECT_EQ(node->getPosition(), Vec2(c.xs[i], -10.f));
            EXPECT_FLOAT_EQ(node->getScale(), c.scale);
            EXPECT_EQ(node->getLocalZOrder(), 2);
            EXPECT_EQ(node->target.id, kFourGoals[i].first);
            EXPECT_EQ(node->totalLabel->getString(), std::to_string(kFourGoals[i].second));
            // Collected candies fly in the board's effect layer to this point.
            const Vec2 landing = board->effectLayer->convertToWorldSpace(level->targetPositions[i]);
            EXPECT_NEAR(landing.x, iconOnScreen(node).x, 0.01f);
            EXPECT_NEAR(landing.y, iconOnScreen(node).y, 0.01f);
            // Guards against both points agreeing in the wrong place: the target has to be near
            // the top of the 1200-high design.
            EXPECT_GT(landing.y, 1000.f);
        }
        // Takes the bar and board out of the layer before the next build() destroys the level they
        // were made from.
        sceneLayer->removeAllChildren();
        bar->release();
        bar = nullptr;
    }
}

TEST_F(TargetBarTest, TargetShowsItsPictureAndCountInAFittingSize) {
    struct Case {
        int id;
        int count;
        float fontSize;
    };
    // Five digits still get the full 36, six to nine digits get 28, and ten digits get 24. The
    // last count still fits a 32-bit int.
    const Case cases[] = {
        {1, 12, 36.f},         {6, 99999, 36.f},       {72, 123456, 28.f},
        {84, 123456789, 28.f}, {88, 1234567890, 24.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        LevelTarget goal;
        goal.id = static_cast<CandyAndTargetID>(c.id);
        goal.count = c.count;
        TargetNode* node = TargetNode::createNode(goal);
        ASSERT_NE(node, nullptr);
        node->resetState();
        EXPECT_EQ(node->targetIcon->getImageName(), gTargetSpriteNames[c.id]);
        EXPECT_EQ(node->totalLabel->getString(), std::to_string(c.count));
        EXPECT_FLOAT_EQ(node->totalLabel->getFontSize(), c.fontSize);
        EXPECT_FALSE(node->okMark->isVisible());
        // The count sits on its plate, however long it is.
        EXPECT_GT(node->totalPlate->getContentSize().width,
                  node->totalLabel->getContentSize().width);
    }
}

TEST_F(TargetBarTest, MetTargetShowsItsTickOnce) {
    TestLevel description;
    description.targets = {{1, 3}, {2, 5}};
    build(description);
    run();
    TargetNode* node = bar->targetNodes[1];
    const float tickScale = node->okMark->getScale();
    struct Step {
        int remaining;
        bool ticked;
    };
    // Zero and below count as met. Going on to -1 and back to 0 checks that the tick stays and the
    // count stays hidden.
    const Step steps[] = {{4, false}, {1, false}, {0, true}, {-1, true}, {0, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.remaining);
        // Read before the update, since the enlarged scale is expected just on the step where the
        // tick first appears.
        const bool tickWasShown = node->okMark->isVisible();
        bar->updateTarget(1, step.remaining);
        EXPECT_EQ(node->remaining, step.remaining);
        EXPECT_EQ(node->done, step.ticked);
        EXPECT_EQ(node->okMark->isVisible(), step.ticked);
        EXPECT_EQ(node->totalLabel->isVisible(), !step.ticked);
        EXPECT_EQ(node->totalPlate->isVisible(), !step.ticked);
        if (step.ticked && !tickWasShown) {
            EXPECT_FLOAT_EQ(node->okMark->getScale(), 5.f * tickScale);
        }
        // Long enough for the tick to shrink from five times its size back to the scale it had at
        // the start.
        runner.runFor(0.85f);
        EXPECT_FLOAT_EQ(node->okMark->getScale(), tickScale);
    }
    EXPECT_FALSE(bar->targetNodes[0]->done);
}

TEST_F(TargetBarTest, ScoreFillsTheBarAndLightsTheStarsAtTheLevelsThresholds) {
    // The marks stand at 180, 270 and 340 on a bar 360 wide: 50, 75 and 94.4 percent. With
    // thresholds 100, 200, 300 the bar would be full at 300 * 360 / 340 = 317.
    struct Step {
        int score;
        float percent;
        int lit;
    };
    // Between marks the fill is linear: 150 lies halfway from 180 to 270, at 225 of 360, or 62.5
    // percent. Past the last mark, 310 is 10 of the 17 points up to 317, so 340 + 20 * 10 / 17 =
    // 351.76, or 97.7124 percent. The full score is cut to a whole number; 317.6 would give 97.59.
    // Larger scores stop at 100.
    const Step steps[] = {
        {0, 0.f, 0},    {50, 25.f, 0},           {100, 50.f, 1},     {150, 62.5f, 1},
        {200, 75.f, 2}, {300, 1700.f / 18.f, 3}, {310, 97.7124f, 3}, {100000, 100.f, 3},
    };
    TestLevel description;
    build(description);
    run();
    float markScales[Level::kStarCount];
    for (int j = 0; j < Level::kStarCount; ++j) {
        markScales[j] = bar->starMarks[j]->getScale();
        // The marks must start with another picture, because the loop below takes star_small.png
        // as the sign of a lit star.
        EXPECT_NE(bar->starMarks[j]->getImageName(), "res/ui/Game/star_small.png");
    }
    for (const Step& step : steps) {
        SCOPED_TRACE(step.score);
        bool wasLit[Level::kStarCount];
        // Copied before updateScore() changes the flags, to tell marks lit by this step from those
        // lit earlier.
        std::copy(std::begin(bar->starReached), std::end(bar->starReached), wasLit);
        bar->updateScore(step.score);
        EXPECT_NEAR(bar->scoreBar->getPercent(), step.percent, 1e-3f);
        for (int j = 0; j < Level::kStarCount; ++j) {
            ImageView* mark = bar->starMarks[j];
            const bool lit = j < step.lit;
            EXPECT_EQ(bar->starReached[j], lit);
            EXPECT_EQ(mark->getImageName() == "res/ui/Game/star_small.png", lit);
            // A newly lit mark starts at scale 5 and turned by 840 degrees, two full turns and 120
            // more. Within 0.55 s it is back at its own scale and upright.
            if (lit && !wasLit[j]) {
                EXPECT_FLOAT_EQ(mark->getScale(), 5.f);
                EXPECT_FLOAT_EQ(mark->getRotation(), 840.f);
            }
        }
        runner.runFor(0.55f);
        for (int j = 0; j < Level::kStarCount; ++j) {
            EXPECT_FLOAT_EQ(bar->starMarks[j]->getScale(), markScales[j]);
            EXPECT_FLOAT_EQ(bar->starMarks[j]->getRotation(), 0.f);
        }
    }
}

TEST_F(TargetBarTest, AScoreThatJumpsPastSeveralThresholdsLightsEveryMarkItPassed) {
    TestLevel description;
    build(description);
    run();
    // From 0 straight to 250 passes the thresholds at 100 and 200 in one update but not the one at
    // 300. The steps of the test above never light more than one mark at a time.
    bar->updateScore(250);
    EXPECT_TRUE(bar->starReached[0]);
    EXPECT_TRUE(bar->starReached[1]);
    EXPECT_FALSE(bar->starReached[2]);
    EXPECT_EQ(bar->starMarks[0]->getImageName(), "res/ui/Game/star_small.png");
}

TEST_F(TargetBarTest, ALongScoreIsNarrowedToItsColumnAShortOneKeepsItsSize) {
    build(TestLevel());
    bar->updateScore(1234567);
    EXPECT_LT(bar->scoreLabel->getScale(), 1.f);
    // The content size does not include the label's scale, so the width on screen is the product
    // of the two.
    EXPECT_LE(bar->scoreLabel->getContentSize().width * bar->scoreLabel->getScale(), 170.f);
    // The same label is used again, so the narrowing from the long score must be undone for a
    // short one.
    bar->updateScore(50);
    EXPECT_FLOAT_EQ(bar->scoreLabel->getScale(), 1.f);
}

TEST_F(TargetBarTest, ScoreReadsInThousands) {
    // 999 and 1000 sit on either side of the first comma, and 1,000 also shows that zeros after a
    // comma are kept.
    const std::pair<int, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {123456, "123,456"}, {1234567, "1,234,567"},
    };
    build(TestLevel());
    EXPECT_EQ(bar->scoreLabel->getString(), "0");
    for (const auto& [score, shown] : cases) {
        bar->updateScore(score);
        EXPECT_EQ(bar->scoreLabel->getString(), shown);
    }
}

}  // namespace
}  // namespace qz

/*
 * Checks how a candy's path is put together from packed steps and how it is played back. Steps are
 * stored with the destination first, so a path starts with the last step in its list. Each
 * movement case takes a plain node from cell (0, 4) along its path and then compares the duration,
 * the final cell and the scale.
 */
#include "board/CandyPath.h"

#include <cmath>
#include <memory>
#include <vector>

#include "board/Board.h"
#include "board/BoardFixture.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Scene.h"
#include "support/TestLevel.h"

namespace qz {
namespace {

using Steps = std::vector<uint32_t>;

uint32_t step(uint32_t type, uint32_t count) {
    return CandyPath::makeStep(type, count);
}

Steps stepsOf(const CandyPath& path) {
    return Steps(path.steps.begin(), path.steps.end());
}

TEST(CandyPathTest, StepsOfTheSameTypeMergeWhereTheyMeet) {
    CandyPath path;
    path.addStep(CandyPath::Fall, 1);
    path.addStep(CandyPath::Fall, 2);
    path.addStep(CandyPath::DownRight, 1);
    EXPECT_EQ(stepsOf(path), (Steps{step(1, 3), step(3, 1)}));

    CandyPath earlier;
    earlier.addStep(CandyPath::DownRight, 2);
    earlier.addStep(CandyPath::SourceQueue, 0);
    // The ends that meet, DownRight 1 and DownRight 2, merge into 3. The SourceQueue step is kept
    // although its count is 0.
    path.addPath(earlier);
    EXPECT_EQ(stepsOf(path), (Steps{step(1, 3), step(3, 3), step(0, 0)}));

    CandyPath copy;
    copy.addStep(CandyPath::PortalJump, 5);
    // copyTo() replaces what the target held: the portal step is gone.
    path.copyTo(copy);
    EXPECT_EQ(stepsOf(copy), stepsOf(path));
}

class CandyPathMoveTest : public BoardFixture {};

TEST_F(CandyPathMoveTest, PathPlaysFromItsOriginThenBounces) {
    struct Case {
        const char* name;
        Steps steps;  // destination first
        float seconds;
        int endRow, endCol;
    };
    // Time to fall one cell. Falls take the square root of the distance, so four cells take 2
    // units and two cells sqrt(2), and diagonal steps take 1.3 times that. The jump adds no time:
    // the portal case is sqrt(2) plus 1 for the falls before and after it.
    const float one = 0.15f;
    const Case cases[] = {
        {"four cells as one fall", {step(1, 4)}, 2 * one, 4, 4},
        {"third in the source's queue", {step(1, 1), step(0, 2)}, 3 * one, 1, 4},
        {"from up-right", {step(2, 1)}, one * 1.3f, 1, 3},
        {"from up-left", {step(3, 4)}, 2 * one * 1.3f, 4, 8},
        {"portal to exit (1, 1)",
         {step(1, 1), step(4, 10), step(1, 2)},
         std::sqrt(2.f) * one + one,
         1,
         1},
        {"unknown step type", {step(5, 3)}, 0.f, 0, 4},
    };
    TestLevel given;
    given.height = given.width = 9;
    std::unique_ptr<Level> level = given.build();
    Board* board = Board::createWithLevel(level.get());
    board->retain();
    for (const Case& c : cases) {
        Scene* scene = Scene::create();
        Node* candy = Node::create();
        candy->setPosition(board->getCellPosition(0, 4));
        scene->addChild(candy);
        runner.runScene(scene);
        CandyPath path;
        for (uint32_t packed : c.steps) {
            path.addStep(packed);
        }
        std::vector<FiniteTimeAction*> actions;
        path.makeAction(actions, board);
        float total = 0.f;
        for (const FiniteTimeAction* action : actions) {
            total += action->getDuration();
        }
        // The added 3 * 0.08 s is the closing bounce, which a path with an unknown step type still
        // plays although it moves nowhere.
        EXPECT_NEAR(total, c.seconds + 3 * 0.08f, 1e-5f) << c.name;

        candy->runAction(Sequence::create(actions));
        runner.runFor(total + 0.1f);
        const Vec2 end = board->getCellPosition(c.endRow, c.endCol);
        EXPECT_NEAR(candy->getPositionX(), end.x, 0.01f) << c.name;
        EXPECT_NEAR(candy->getPositionY(), end.y, 0.01f) << c.name;
        EXPECT_FLOAT_EQ(candy->getScaleX(), board->candyScale) << c.name;
        EXPECT_FLOAT_EQ(candy->getScaleY(), board->candyScale) << c.name;
    }
    board->release();
}

}  // namespace
}  // namespace qz

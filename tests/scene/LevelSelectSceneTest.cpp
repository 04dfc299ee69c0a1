/*
 * Shows the level map without a display and checks its scrolling, its level buttons and lock, its
 * dialogs and its music. The map keeps a few background segments and renumbers them as the view
 * moves, so the helpers look a level's button up by the segment that holds it at that moment.
 * Positions are compared in the scroll view's content, which makes them independent of how far the
 * map is scrolled. A test opens a map with a chosen catalogue and player, acts on it by taps,
 * drags or direct calls, and steps frames. Tests with several cases call closeMap() between them
 * to start with a new player.
 */
#include "scene/LevelSelectScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/AudioRecorder.h"
#include "backend/headless/HeadlessRunner.h"
#include "data/GameData.h"
#include "data/SoundManager.h"
#include "dialog/OpenLevelDialog.h"
#include "dialog/RateDialog.h"
#include "dialog/SettingDialog.h"
#include "dialog/ShopDialog.h"
#include "effects/MyCCBIHelper.h"
#include "engine/actions/Timeline.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "level/Level.h"
#include "level/LevelManager.h"
#include "scene/BgSegment.h"
#include "scene/GamePlayScene.h"
#include "scene/LevelButton.h"
#include "scene/MapNote.h"
#include "scene/StartScene.h"
#include "support/GameWorldTest.h"
#include "support/TestLevel.h"

namespace {

constexpr int kButtonClick = 58;
constexpr int kWindow = 60;
constexpr int kLevelOpen = 61;
constexpr int64_t kDay = 86400;
// The clock is pinned to this moment in seconds, so the tests that depend on days move it by
// multiples of kDay and never wait for real time.
constexpr int64_t kStart = 1'800'000'000;
const char* const kLockPicture = "res/ui/Map/map_lock.png";
const char* const kComingSoon = "res/Map/cloud_comingsoon.png";

// A level the game scene can play: no line on the board and several moves.
TestLevel playableLevel() {
    TestLevel level;
    level.height = 5;
    level.width = 5;
    level.candies = {
        {4, 1, 2, 3, 4}, {4, 2, 1, 3, 1}, {3, 2, 4, 1, 1}, {3, 3, 1, 2, 3}, {2, 4, 3, 3, 2}};
    level.targets = {{2, 10}};
    return level;
}

// Sets up a map by openMap, whose result also stays in the member map for the helpers. That
// pointer is good only while the scene lives: after closeMap, or after leaving for the title, it
// must not be followed until the next openMap.
class LevelSelectSceneTest : public GameWorldTest {
  protected:
    void SetUp() override {
        GameWorldTest::SetUp();
        qz::Clock::setNowForTesting(kStart);
    }

    // A catalogue of `count` levels (the objects given first), the player at `topLevel`.
    LevelSelectScene* openMap(int count, int topLevel, std::vector<std::string> levels = {}) {
        // Levels passed in keep their places at the front and the rest are filled with the
        // playable one. With count 30 and three given, levels 1 to 3 are the caller's and 4 to 30
        // are copies. More than count would be cut off.
        levels.resize(static_cast<size_t>(count), playableLevel().json());
        writeLevelFile(levelFile(levels));
        GameData::getInstance()->topLevel = topLevel;
        // Called for its effect alone: the manager is in place, after the catalogue has been
        // written, before the map is built.
        LevelManager::getInstance();
        runner = std::make_unique<qz::HeadlessRunner>();
        runner->runScene(LevelSelectScene::createScene());
        map = LevelSelectScene::_instance;
        return map;
    }

    // The order matters. The scene goes first, then objects still waiting in the pool, then the
    // singletons are restarted, and only after that does the store move to a new file, so that
    // nothing of the old player is carried into it.
    void closeMap() {
        runner.reset();
        qz::AutoreleasePool::getInstance()->clear();
        restart();
        // The next case is a new player.
        qz::UserDefault::setStorePath(dir + "/player" + std::to_string(++players) + ".db");
        host->clear();
        audio->clearCalls();
        // A case may have moved the clock by days, so it is set back for the next one.
        qz::Clock::setNowForTesting(kStart);
    }

    // The map goes beneath another scene and comes back, as it does around a level.
    void reenter() {
        qz::Director::getInstance()->pushScene(qz::Scene::create());
        runner->step(2);
        qz::Director::getInstance()->popScene();
        runner->step(2);
    }

    // The button the map shows for the level now, or null when no segment holds it.
    LevelButton* buttonOf(int level) const {
        for (BgSegment* segment : map->segments) {
            // The index within the segment: level 8 in a segment that starts at level 6 gives 2.
            // Level 0 gives -1 at the lowest segment and so finds nothing, which callers use for
            // "the level below the first". After scrolling, the same button object may stand for
            // another level, so look it up again.
            const int i = level - segment->firstLevel;
            if (segment->firstLevel > 0 && i >= 0 && i < segment->buttons.count) {
                return segment->buttons[i];
            }
        }
        return nullptr;
    }

    // Where a node lies in the map's content.
    qz::Vec2 inContent(const qz::Node* node) const {
        return map->scrollView->getInnerContainer()->convertToNodeSpace(
            node->convertToWorldSpace(qz::Vec2::ZERO));
    }

    // Measures the button's holder and not the button, since the holder does not take part in the
    // pulsing. The level must be on one of the current segments.
    qz::Vec2 buttonPlace(int level) const { return inContent(buttonOf(level)->btn->getParent()); }

    // The container moves down as the view moves up, hence the sign: a container at y = -100 means
    // the view starts 100 above the bottom of the content. scrollTo applies the same rule the
    // other way round.
    float viewBottom() const { return -map->scrollView->getInnerContainerPosition().y; }
    float contentHeight() const { return map->scrollView->getInnerContainerSize().height; }

    void scrollTo(float bottom) {
        map->scrollView->setInnerContainerPosition(qz::Vec2(0.f, -bottom));
        runner->step();
    }

    template <class T>
    T* dialogOn(const qz::Node* parent) const {
        for (qz::Node* child : parent->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child)) {
                return dialog;
            }
        }
        return nullptr;
    }

    // What is wrong with the segments as the player would see them, or "" when nothing is.
    std::string mapProblem() const {
        // Checks run from the lowest segment to the highest, and the first one that fails gives
        // the text. A string is returned, and not a failed expectation, so that scrolling loops
        // can stop at the first bad position and still say where it was.
        const float bottom = viewBottom();
        const List<BgSegment*>& segments = map->segments;
        const qz::Node* lowest = segments[0]->node;
        // Node positions mark the centre, so half the height is taken off for the lower edge and
        // added for the upper one.
        const float lowestBottom = lowest->getPositionY() - lowest->getContentSize().height / 2.f;
        if (segments[0]->firstLevel < 1) {
            return "the lowest segment starts at level " + std::to_string(segments[0]->firstLevel);
        }
        // When level 1 is at the bottom, its segment must rest exactly on the start piece. Any
        // other lowest segment only has to reach down to the lower edge of the view.
        if (segments[0]->firstLevel == 1 ? lowestBottom != map->startPieceHeight
                                         : lowestBottom > bottom + 0.5f) {
            return "a gap under the segments at " + std::to_string(bottom);
        }
        for (int i = 0; i + 1 < segments.count; ++i) {
            const qz::Node* a = segments[i]->node;
            const qz::Node* b = segments[i + 1]->node;
            // Neighbours must touch within half a unit and also carry on the numbering: after a
            // segment with levels 6 to 10 the next has to start at 11.
            const float gap = (b->getPositionY() - b->getContentSize().height / 2.f) -
                              (a->getPositionY() + a->getContentSize().height / 2.f);
            if (std::fabs(gap) > 0.5f || segments[i + 1]->firstLevel !=
                                             segments[i]->firstLevel + segments[i]->buttons.count) {
                return "segments " + std::to_string(i) + " and " + std::to_string(i + 1) +
                       " do not follow each other at " + std::to_string(bottom);
            }
        }
        const qz::Node* highest = segments[segments.count - 1]->node;
        // The view is 1200 high, so the top segment has to reach at least that far above its lower
        // edge.
        if (highest->getPositionY() + highest->getContentSize().height / 2.f < bottom + 1200.f) {
            return "a gap over the segments at " + std::to_string(bottom);
        }
        for (const BgSegment* segment : segments) {
            for (int i = 0; i < segment->buttons.count; ++i) {
                const int level = segment->firstLevel + i;
                const LevelButton* button = segment->buttons[i];
                int place = 0;
                // getPositionForLevel counts from the top of the start piece, so the height of
                // that piece is added to get a place in the content.
                const qz::Vec2 expected =
                    map->getPositionForLevel(level, place) + qz::Vec2(0.f, map->startPieceHeight);
                const qz::Node* holder = button->btn->getParent();
                const bool open = level <= GameData::getInstance()->topLevel;
                // Buttons past the end of the catalogue have to be hidden. The number is compared
                // only on shown, open levels, because a locked button does not show its label.
                if (holder->isVisible() != (level <= LevelManager::getInstance()->levelCount) ||
                    (holder->isVisible() && open &&
                     button->label->getString() != std::to_string(level)) ||
                    inContent(holder).distance(expected) > 0.5f) {
                    return "level " + std::to_string(level) + " reads " +
                           button->label->getString() + ", is hidden or lies elsewhere at " +
                           std::to_string(bottom);
                }
            }
        }
        return "";
    }

    LevelSelectScene* map = nullptr;
    int players = 0;
};

// The limit is the end of the block of twenty that holds the top level, cut to the size of the
// catalogue. Top level 20 still ends at 20, 21 opens up to 40, and with 35 levels in all the same
// 21 ends at 35, where the picture announces more levels instead of a lock.
TEST_F(LevelSelectSceneTest, TheOpenBlockOfTwentyEndsAtTheLock) {
    struct Case {
        int count;
        int topLevel;
        int limit;
        const char* lockPicture;
    };
    const Case cases[] = {
        {200, 1, 20, kLockPicture},
        {200, 20, 20, kLockPicture},
        {200, 21, 40, kLockPicture},
        {35, 21, 35, kComingSoon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " levels, top level " + std::to_string(c.topLevel));
        openMap(c.count, c.topLevel);
        runner->runFor(1.2f);
        // Only the top level is open and pulsing; the one below is open and still.
        const LevelButton* top = buttonOf(c.topLevel);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->btn->isEnabled());
        EXPECT_EQ(top->label->getString(), std::to_string(c.topLevel));
        EXPECT_GT(top->btn->getNumberOfRunningActions(), 0);
        // For top level 1 there is no button below, and the lookup of level 0 returns null.
        if (const LevelButton* below = buttonOf(c.topLevel - 1)) {
            EXPECT_TRUE(below->btn->isEnabled());
            EXPECT_EQ(below->btn->getNumberOfRunningActions(), 0);
        }
        const LevelButton* above = buttonOf(c.topLevel + 1);
        ASSERT_NE(above, nullptr);
        EXPECT_FALSE(above->btn->isEnabled());
        EXPECT_FALSE(above->label->isVisible());
        // The indicator bobs just above the top level's button.
        const qz::Vec2 button = buttonPlace(c.topLevel);
        EXPECT_NEAR(map->header->getPositionX(), button.x, 0.5f);
        // The indicator swings between 38 and 43 above the button, and the half unit allows for
        // rounding. Bounds are used because the moment within the swing is not fixed.
        EXPECT_GE(map->header->getPositionY(), button.y + 38.f - 0.5f);
        EXPECT_LE(map->header->getPositionY(), button.y + 43.f + 0.5f);
        for (const BgSegment* segment : map->segments) {
            for (const BgSegment::Animation* animation : segment->animations) {
                EXPECT_TRUE(animation->timeline != nullptr && animation->timeline->isPlaying());
            }
        }

        // The lock can lie far from the top level, so the view is moved there first to bring the
        // segments with the last open levels in.
        map->gotoLevel(c.limit);
        runner->step();
        EXPECT_EQ(map->mapLock->getImageName(), c.lockPicture);
        const float lockBottom =
            map->mapLock->getPositionY() - map->mapLock->getContentSize().height / 2.f;
        ASSERT_NE(buttonOf(c.limit), nullptr);
        // Clear of the last open level's button, not on it.
        EXPECT_GE(lockBottom, buttonPlace(c.limit).y +
                                  buttonOf(c.limit)->btn->getBoundingBox().size.height / 2.f);
        int hidden = 0;
        for (const BgSegment* segment : map->segments) {
            for (int i = 0; i < segment->buttons.count; ++i) {
                const int level = segment->firstLevel + i;
                const bool shown = segment->buttons[i]->btn->getParent()->isVisible();
                EXPECT_EQ(shown, level <= c.count) << level;
                hidden += shown ? 0 : 1;
                // The first level behind the lock has to lie above its lower edge, so the lock
                // stands between the two levels.
                if (level == c.limit + 1 && shown) {
                    EXPECT_LT(lockBottom, buttonPlace(level).y);
                }
            }
        }
        // Hidden buttons turn up here only when the limit is also the end of the catalogue. With
        // 35 levels, the segment for 36 to 40 is there with its buttons hidden; with 200, the end
        // is far out of reach from level 20 or 40.
        EXPECT_EQ(hidden > 0, c.count == c.limit);
        // The view ends a little above the lock.
        EXPECT_GT(contentHeight(), lockBottom + map->mapLock->getContentSize().height);
        closeMap();
    }
}

// Five buttons to a segment and four segments to a cycle give the table. Level 200 has 199 below
// it: nine full cycles take 180, and the 19 left over are three segments and button 4. Level 21 is
// back on the very first button, one cycle up.
TEST_F(LevelSelectSceneTest, ALevelLiesOnItsSegmentsButtonAndTheCycleRepeatsAbove) {
    struct Case {
        int level;
        int segment;  // 0-3 from the bottom of a cycle
        int button;
        int cycle;
    };
    const Case cases[] = {{1, 0, 0, 0},  {5, 0, 4, 0},  {6, 1, 0, 0},  {20, 3, 4, 0},
                          {21, 0, 0, 1}, {40, 3, 4, 1}, {41, 0, 0, 2}, {200, 3, 4, 9}};
    openMap(200, 1);
    ASSERT_EQ(map->levelsPerCycle, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const BgSegment* segment = map->segments[c.segment];
        ASSERT_EQ(segment->index, c.segment);
        const qz::Vec2 holder = inContent(segment->buttons[c.button]->btn->getParent());
        // Starts at a value no segment has, so that the check below proves that the call wrote to
        // it.
        int place = -1;
        const qz::Vec2 at = map->getPositionForLevel(c.level, place);
        EXPECT_EQ(place, c.segment);
        EXPECT_FLOAT_EQ(at.x, holder.x);
        // The map is open at its lowest cycle, so the real button stands in cycle 0 and the height
        // of the cycles above is added by arithmetic.
        EXPECT_FLOAT_EQ(at.y + map->startPieceHeight, holder.y + c.cycle * map->cycleHeight);
        place = -1;
        EXPECT_FLOAT_EQ(map->getOffsetForLevel(c.level, place), at.y);
        EXPECT_EQ(place, c.segment);
    }
}

// Opens all 200 levels, so the label of each shown button is compared as well. The refresh with
// level 1 as the current one takes the view down to the start of the climb.
TEST_F(LevelSelectSceneTest, ScrollingThroughManyCyclesRenumbersWithoutGapsAndStopsAtLevelOne) {
    openMap(200, 200);
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    map->refresh(true);
    runner->step();
    ASSERT_EQ(mapProblem(), "");
    // The highest position the view's lower edge can take, since the view itself covers 1200 of
    // the content.
    const float top = contentHeight() - 1200.f;
    std::string problem;
    int highestFirst = 0;
    // Steps of 37 up and 41 down bring the view to different positions on the two ways, so the
    // renumbering is checked at many offsets. The first problem ends this loop and also keeps the
    // one going down from starting.
    for (float bottom = viewBottom(); bottom < top && problem.empty(); bottom += 37.f) {
        scrollTo(bottom);
        problem = mapProblem();
        highestFirst = std::max(highestFirst, map->segments[3]->firstLevel);
    }
    EXPECT_EQ(problem, "");
    // The top segment must at some time have held the last level, or the climb would have passed
    // without reaching the end.
    EXPECT_GE(highestFirst + map->segments[3]->buttons.count - 1, 200);
    // Goes on to 200 below the bottom on purpose. The map has to hold at 0 there and not follow.
    for (float bottom = viewBottom(); bottom > -200.f && problem.empty(); bottom -= 41.f) {
        scrollTo(bottom);
        problem = mapProblem();
    }
    EXPECT_EQ(problem, "");
    EXPECT_EQ(viewBottom(), 0.f);
    EXPECT_EQ(map->segments[0]->firstLevel, 1);
    // Straight to a level far up, and back.
    for (int level : {190, 7}) {
        map->gotoLevel(level);
        runner->step();
        EXPECT_EQ(mapProblem(), "") << level;
        ASSERT_NE(buttonOf(level), nullptr);
        // gotoLevel puts the level's button 400 above the lower edge of the view, wherever the
        // view was before.
        EXPECT_NEAR(buttonPlace(level).y - viewBottom(), 400.f, 0.5f);
    }
}

TEST_F(LevelSelectSceneTest, PullingBelowTheBottomSnapsBackAndAboveTheTopDimsTheLock) {
    openMap(200, 1);
    scrollTo(100.f);
    // Pulls the content up by 700 when just 100 are left beneath the view, so the greater part of
    // the drag asks for what is not there.
    runner->drag({360.f, 300.f}, {360.f, 1000.f}, 20);
    EXPECT_EQ(map->scrollView->getInnerContainerPosition().y, 0.f);
    // Still at the bottom once the fling has run out.
    runner->runFor(3.f);
    EXPECT_EQ(map->scrollView->getInnerContainerPosition().y, 0.f);
    struct Case {
        float beyondTop;
        uint8_t opacity;
    };
    // 150 past the top dims the lock, and 10 short of it gives the full opacity back. The order
    // counts: the second case shows the recovery from the first.
    for (const Case c : {Case{150.f, 125}, Case{-10.f, 255}}) {
        SCOPED_TRACE(c.beyondTop);
        scrollTo(contentHeight() - 1200.f + c.beyondTop);
        runner->runFor(0.4f);
        EXPECT_EQ(map->mapLock->getOpacity(), c.opacity);
    }
}

TEST_F(LevelSelectSceneTest, BackFromAWonLevelTheIndicatorMovesToTheNextAndStarsShow) {
    // Needed for the game scene this test opens over the map; SetUp does not load these files for
    // the other tests.
    MyCCBIHelper::loadPlistFiles();
    openMap(30, 1);
    runner->runFor(1.2f);
    const qz::Vec2 before = map->header->getPosition();
    ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
    qz::Director::getInstance()->pushScene(GamePlayScene::createScene());
    runner->runFor(0.5f);
    // Reports the pass directly instead of playing the level: 500 points and two stars for level
    // 1, which opens level 2. endGame() then leads back to the map beneath.
    GameData::getInstance()->onLevelPass(1, 500, 2);
    GamePlayScene::_instance->endGame();
    runner->step(2);
    ASSERT_EQ(LevelSelectScene::_instance, map);
    const qz::Vec2 target = buttonPlace(2) + qz::Vec2(0.f, 38.f);
    runner->runFor(0.5f);
    // Half a second in, the indicator must have left its old place without having reached the new
    // one, which tells a glide from a jump.
    EXPECT_GT(map->header->getPosition().distance(before), 1.f);
    EXPECT_GT(map->header->getPosition().distance(target), 1.f);
    runner->runFor(0.6f);
    // The allowance is the swing of 5 between 38 and 43, plus the usual half unit.
    EXPECT_LT(map->header->getPosition().distance(target), 5.5f);

    const LevelButton* won = buttonOf(1);
    EXPECT_TRUE(won->star->isVisible());
    EXPECT_EQ(won->star->getImageName(), "res/Map/star2.png");
    EXPECT_EQ(won->btn->getNumberOfRunningActions(), 0);
    // Level 1 was pulsing when the map was left. Stopping that is not enough: the button must also
    // be back at its own scale and not stay at a size from the middle of a pulse.
    EXPECT_FLOAT_EQ(won->btn->getScale(), won->baseScale);
    const LevelButton* next = buttonOf(2);
    EXPECT_TRUE(next->btn->isEnabled());
    EXPECT_FALSE(next->star->isVisible());
    EXPECT_GT(next->btn->getNumberOfRunningActions(), 0);
}

TEST_F(LevelSelectSceneTest, TappingALevelOpensItsDialogWithNoBoostersOnlyWhenItCanBePlayed) {
    struct Case {
        int level;
        bool opens;
    };
    // Level 3 is open but broken in the catalogue; level 4 is not open yet.
    const std::string playable = playableLevel().json();
    for (const Case c : {Case{1, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.level);
        openMap(30, 3, {playable, playable, "{}"});
        ASSERT_TRUE(LevelManager::getInstance()->setCurrentLevel(1));
        // Leaves a booster chosen on the level, so that the empty list checked below shows that
        // opening the dialog cleared it.
        LevelManager::getInstance()->currentLevel->selectedBoosters.add(2);
        map->gotoLevel(1);
        runner->step();
        tap(buttonOf(c.level)->btn);
        const auto* dialog = dialogOn<OpenLevelDialog>(map);
        EXPECT_EQ(dialog != nullptr, c.opens);
        EXPECT_EQ(timesPlayed(kLevelOpen), c.opens ? 1 : 0);
        if (dialog != nullptr) {
            EXPECT_EQ(dialog->level, LevelManager::getInstance()->currentLevel);
            EXPECT_EQ(dialog->level->number, c.level);
            EXPECT_TRUE(dialog->level->selectedBoosters.isEmpty());
            EXPECT_EQ(dialog->getLocalZOrder(), 2);
        }
        closeMap();
    }
}

// Both ways have to end on the title with the map gone, so its instance pointer is null and
// nothing of the map may be used after the wait.
TEST_F(LevelSelectSceneTest, BackKeyAndTheSettingsHomeButtonLeadToTheTitle) {
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "home button");
        openMap(30, 1);
        if (byKey) {
            runner->pressBack();
        } else {
            map->showSettingDlg();
            runner->runFor(0.3f);
            tap(dialogOn<SettingDialog>(map)->btnHome);
        }
        runner->runFor(0.8f);
        EXPECT_EQ(LevelSelectScene::_instance, nullptr);
        qz::Scene* running = qz::Director::getInstance()->getRunningScene();
        ASSERT_NE(running, nullptr);
        ASSERT_EQ(running->getChildrenCount(), 1);
        EXPECT_NE(dynamic_cast<StartScene*>(running->getChildren()[0]), nullptr);
        closeMap();
    }
}

TEST_F(LevelSelectSceneTest, TheSettingsDialogOnTheMapRatesWithoutStoppingThePrompt) {
    openMap(30, 1);
    tap(qz::Widget::seekByName(map, "btn_settings"));
    runner->runFor(0.3f);
    SettingDialog* dialog = dialogOn<SettingDialog>(map);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(timesPlayed(kWindow), 1);
    const auto* label = dynamic_cast<qz::Text*>(dialog->btnRestart->getChildByName("lbl"));
    ASSERT_NE(label, nullptr);
    // On the map the button that restarts a level elsewhere carries this text and calls the host's
    // rating instead.
    EXPECT_EQ(label->getString(), "Rate Us");
    tap(dialog->btnRestart);
    EXPECT_EQ(host->timesCalled("rateApp"), 1);
    // Rating from here must not count as accepting the prompt; only the prompt's own button sets
    // that flag.
    EXPECT_FALSE(GameData::getInstance()->isRateClickOk());
    // Pointers to members are used because each pass has a new dialog: the first is closed by its
    // continue button, then a second is opened and closed by its close button. The one opened last
    // stays up.
    for (qz::Button* SettingDialog::*close :
         {&SettingDialog::btnContinue, &SettingDialog::btnClose}) {
        tap(dialog->*close);
        runner->runFor(0.3f);
        EXPECT_EQ(dialogOn<SettingDialog>(map), nullptr);
        map->showSettingDlg();
        runner->runFor(0.3f);
        dialog = dialogOn<SettingDialog>(map);
        ASSERT_NE(dialog, nullptr);
    }
    // Four taps were made: settings, rate, continue and close. Opening the dialog by a direct call
    // adds no click.
    EXPECT_EQ(timesPlayed(kButtonClick), 4);
}

// Days are counted from kStart, and the week runs from the last time the prompt was shown. In the
// declined case day 6 is too early, day 7 shows it again, and day 13 is only six days after that.
// Once accepted, it stays away even after 400 days.
TEST_F(LevelSelectSceneTest, TheRatePromptComesPastLevelTwentyAtMostWeeklyUntilAccepted) {
    enum Answer { kNone, kClose, kBackKey, kRate };
    struct Entry {
        int64_t days;
        bool shown;
    };
    struct Case {
        const char* name;
        int topLevel;
        Answer answer;
        std::vector<Entry> entries;
    };
    const Case cases[] = {
        {"declined", 21, kClose, {{0, true}, {0, false}, {6, false}, {7, true}, {13, false}}},
        {"back key", 40, kBackKey, {{0, true}, {7, true}}},
        {"accepted", 21, kRate, {{0, true}, {7, false}, {400, false}}},
        {"not yet at level 21", 20, kNone, {{0, false}, {30, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openMap(60, c.topLevel);
        for (size_t i = 0; i < c.entries.size(); ++i) {
            SCOPED_TRACE(i);
            // The first entry is the opening of the map itself. Later ones move the clock first
            // and then come back to the map, since the prompt is decided on entering.
            if (i > 0) {
                qz::Clock::setNowForTesting(kStart + c.entries[i].days * kDay);
                reenter();
            }
            runner->runFor(0.3f);
            RateDialog* dialog = dialogOn<RateDialog>(map);
            ASSERT_EQ(dialog != nullptr, c.entries[i].shown);
            // An entry without a prompt has nothing to answer; the case that expects none at all
            // therefore needs no answer of its own.
            if (dialog == nullptr) {
                continue;
            }
            EXPECT_EQ(dialog->getLocalZOrder(), 2);
            if (c.answer == kClose) {
                tap(dialog->btnClose);
            } else if (c.answer == kRate) {
                tap(dialog->btnRate);
            } else {
                runner->pressBack();
            }
            runner->runFor(0.3f);
            EXPECT_EQ(dialogOn<RateDialog>(map), nullptr);
        }
        EXPECT_EQ(GameData::getInstance()->isRateClickOk(), c.answer == kRate);
        EXPECT_EQ(host->timesCalled("rateApp"), c.answer == kRate ? 1 : 0);
        closeMap();
    }
}

TEST_F(LevelSelectSceneTest, GoldFromTheShopShowsOnTheMapAtOnce) {
    GameData::getInstance()->gold = 7;
    openMap(30, 1);
    EXPECT_EQ(map->goldLabel->getString(), "7");
    tap(qz::Widget::seekByName(map, "btn_coin"));
    runner->runFor(0.3f);
    ShopDialog* shop = dialogOn<ShopDialog>(map);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getLocalZOrder(), 2);
    qz::Node* interstitial = qz::Widget::seekByName(shop, "ad_panel2");
    ASSERT_NE(interstitial, nullptr);
    tap(interstitial->getChildByName("btn_playads"));
    // The reward is 10, from 7 to 17. The shop is still open when the map's label is read, so the
    // label cannot have waited for the shop to close.
    EXPECT_EQ(GameData::getInstance()->gold, 17);
    EXPECT_EQ(map->goldLabel->getString(), "17");
}

TEST_F(LevelSelectSceneTest, CloudsDriftOffTheSideTheyAreOn) {
    openMap(30, 1);
    std::vector<qz::Vec2> start;
    for (const qz::Node* cloud : map->clouds) {
        start.push_back(cloud->getPosition());
    }
    ASSERT_EQ(start.size(), 6u);
    runner->runFor(12.f);
    int moved = 0;
    for (int i = 0; i < map->clouds.count; ++i) {
        const qz::Node* cloud = map->clouds[i];
        // Not all clouds need to have moved in the 12 s, so only those that did are checked for
        // direction, and at least one of them is required.
        if (cloud->getPosition() != start[static_cast<size_t>(i)]) {
            ++moved;
            // Heading off the side it is not on.
            EXPECT_EQ(cloud->getPositionX() < start[static_cast<size_t>(i)].x,
                      start[static_cast<size_t>(i)].x >= 0.f);
        }
    }
    EXPECT_GT(moved, 0);
}

}  // namespace

namespace {

// The tune the map last started and whether it sounds, as the player hears it.
std::string tuneHeard(const qz::AudioRecorder& audio) {
    // Stays empty when no tune was started since the record was last cleared. The result is then
    // "playing " or "silent " with nothing after it, which tells music that simply goes on from
    // music that was started again.
    std::string file;
    for (const qz::AudioCall& call : audio.getCalls()) {
        if (call.op == "play_music") {
            file = call.file;
        }
    }
    const size_t slash = file.find_last_of('/');
    return (audio.isMusicPlaying() ? "playing " : "silent ") +
           (slash == std::string::npos ? file : file.substr(slash + 1));
}

TEST_F(LevelSelectSceneTest, TheMapPlaysItsTuneWheneverItComesBackAndTheTitleIsSilent) {
    // A new player's switches: music on.
    SoundManager::readSettings();
    openMap(30, 1);
    EXPECT_EQ(tuneHeard(*audio), "playing sound_game_musicOut.mp3");
    // A level plays its own tune and pauses it as it ends; back on the map, the map's again.
    SoundManager::playBgMusic(SoundManager::musicIn);
    // Leaves the level's tune loaded but paused, the state in which merely resuming on the map
    // would bring back the wrong tune.
    SoundManager::pauseBgMusic();
    reenter();
    EXPECT_EQ(tuneHeard(*audio), "playing sound_game_musicOut.mp3");
    // Music switched off and on in the map's settings: the map's tune.
    SoundManager::toggleBgMusicOn();
    EXPECT_EQ(tuneHeard(*audio), "silent sound_game_musicOut.mp3");
    SoundManager::toggleBgMusicOn();
    EXPECT_EQ(tuneHeard(*audio), "playing sound_game_musicOut.mp3");
    // Coming back without a level between restarts nothing.
    audio->clearCalls();
    reenter();
    // Music sounds and no new start was recorded, so the tune ran on through the change of scene.
    EXPECT_EQ(tuneHeard(*audio), "playing ");
    runner->pressBack();
    runner->runFor(0.8f);
    EXPECT_EQ(tuneHeard(*audio), "silent ");
}

TEST_F(LevelSelectSceneTest, ALockedLevelSaysWhichLevelToFinishAndADragAcrossItSaysNothing) {
    openMap(30, 3);
    // Brings the top level into view, and with it level 5 just above, which is still locked.
    map->gotoLevel(3);
    runner->step();
    const qz::Node* locked = buttonOf(5)->btn;
    const qz::Vec2 middle = locked->convertToWorldSpace(
        qz::Vec2(locked->getContentSize().width / 2.f, locked->getContentSize().height / 2.f));
    runner->tap(middle);
    const qz::Node* note = map->getChildByName(MapNote::kName);
    ASSERT_NE(note, nullptr);
    const auto* text = dynamic_cast<const qz::Text*>(note->getChildren()[0]);
    ASSERT_NE(text, nullptr);
    // The note names the level the player has reached and not the one right before the button
    // tapped, which would be 4.
    EXPECT_EQ(text->getString(), "Finish level 3 first");
    EXPECT_EQ(dialogOn<OpenLevelDialog>(map), nullptr);
    runner->runFor(3.f);
    EXPECT_EQ(map->getChildByName(MapNote::kName), nullptr) << "the note fades away";

    // Starts on the same locked button but moves 120 away, so it has to count as scrolling and not
    // as a tap.
    runner->drag(middle, middle + qz::Vec2(0.f, -120.f), 6);
    EXPECT_EQ(map->getChildByName(MapNote::kName), nullptr);
}

TEST_F(LevelSelectSceneTest, CloudsPassBehindTheLevelButtons) {
    openMap(30, 1);
    ASSERT_EQ(map->clouds.count, 6);
    for (const qz::Node* cloud : map->clouds) {
        const BgSegment* segment = nullptr;
        for (const BgSegment* each : map->segments) {
            // A cloud has one parent, so at most one segment can match. None matching leaves the
            // pointer null, which means the cloud does not belong to a segment.
            segment = cloud->getParent() == each->node ? each : segment;
        }
        ASSERT_NE(segment, nullptr) << "a cloud over the whole map";
        ASSERT_NE(segment->buttonLayer, nullptr);
        // The orders are compared inside the cloud's own segment: the lower one is drawn first, so
        // the buttons cover the cloud.
        EXPECT_LT(cloud->getLocalZOrder(), segment->buttonLayer->getLocalZOrder());
    }
}

}  // namespace

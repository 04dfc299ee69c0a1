/*
 * Drives a scheduler by hand in steps of a sixtieth of a second, so the results depend on frame
 * counts and not on the clock. Timers are registered under a target and a key, per-frame updates
 * under a target and a priority. The targets are addresses of local ints whose values are not
 * used; they serve as identities. Counters and lists record which callbacks ran, covering timing,
 * order, changes made from inside a callback, and pausing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"

namespace qz {
namespace {

constexpr float kFrame = 1.f / 60.f;

void runFrames(Scheduler& scheduler, int frames) {
    for (int i = 0; i < frames; ++i) {
        scheduler.update(kFrame);
    }
}

struct TimerCase {
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
};

TEST(SchedulerTest, IntervalRepeatAndDelayDecideHowOftenACallbackRuns) {
    const unsigned forever = Scheduler::REPEAT_FOREVER;
    // Repeat counts the runs after the first. With delay 1, interval 0.25 and repeat 2, the runs
    // fall at frames 60, 75 and 90, so 60 frames give 1 call, 75 give 2 and 300 still give 3. In
    // the last row an interval of 1/120 s fits twice into one frame, which gives 2 calls.
    const TimerCase cases[] = {
        {0.f, forever, 0.f, 10, 10},  // every frame
        {0.5f, forever, 0.f, 29, 0},  // just before the first interval
        {0.5f, forever, 0.f, 30, 1},  // 30 frames are half a second
        {0.5f, forever, 0.f, 60, 2},  //
        {0.5f, 1, 0.f, 300, 2},       // repeat 1: two runs in all
        {0.f, 0, 1.f, 59, 0},         // once, after a second
        {0.f, 0, 1.f, 60, 1},         //
        {0.f, 0, 1.f, 300, 1},        //
        {0.25f, 2, 1.f, 60, 1},       // first run after the delay
        {0.25f, 2, 1.f, 75, 2},       // then every quarter second
        {0.25f, 2, 1.f, 300, 3},      //
        {1.f / 120.f, 3, 0.f, 1, 2},  // catches up within a long frame
    };
    for (const TimerCase& c : cases) {
        Scheduler scheduler;
        int target = 0;
        int calls = 0;
        scheduler.schedule([&calls](float) { ++calls; }, &target, c.interval, c.repeat, c.delay,
                           false, "t");
        runFrames(scheduler, c.frames);
        EXPECT_EQ(calls, c.expectedCalls) << "interval " << c.interval << " repeat " << c.repeat
                                          << " delay " << c.delay << " frames " << c.frames;
        // A timer is dropped after its final run. With repeat 1, two calls mean it is finished,
        // since 2 <= 1 is false; with repeat 3, two calls leave it scheduled.
        EXPECT_EQ(scheduler.isScheduled("t", &target),
                  c.repeat == forever || calls <= int(c.repeat))
            << "interval " << c.interval << " frames " << c.frames;
    }
}

TEST(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    Scheduler scheduler;
    int targets[4];
    // Lower priorities run first: target 2 at -1, then 1 and 3, which share 0 and keep their
    // scheduling order, then 0 at priority 1.
    const int priorities[] = {1, 0, -1, 0};
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        scheduler.scheduleUpdate(&targets[i], priorities[i], false,
                                 [&order, i](float) { order.push_back(i); });
    }
    scheduler.update(kFrame);
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 0}));
}

TEST(SchedulerTest, RemovalDuringUpdateTakesEffectAtOnceAndAdditionsStartNextFrame) {
    Scheduler scheduler;
    int first = 0, second = 0, late = 0;
    std::vector<std::string> calls;
    scheduler.scheduleUpdate(&first, 0, false, [&](float) {
        calls.push_back("first");
        // The callback removes its own entry and then goes on using its captures, so the scheduler
        // has to keep the function alive until it returns.
        scheduler.unscheduleUpdate(&first);
        // The second update is still due in this same frame, as it has equal priority and was
        // scheduled later, yet it must not run.
        scheduler.unscheduleUpdate(&second);
        scheduler.schedule([&](float) { calls.push_back("late"); }, &late, 0.f,
                           Scheduler::REPEAT_FOREVER, 0.f, false, "late");
    });
    scheduler.scheduleUpdate(&second, 0, false, [&](float) { calls.push_back("second"); });
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    scheduler.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(SchedulerTest, CallbackMayUnscheduleOrReplaceItself) {
    Scheduler scheduler;
    int target = 0;
    int oldRuns = 0, newRuns = 0;
    scheduler.schedule(
        [&](float) {
            ++oldRuns;
            // The same target and key replace the running timer instead of adding one. Over three
            // frames the old callback runs in the first and the new one in the other two.
            scheduler.schedule([&](float) { ++newRuns; }, &target, 0.f, Scheduler::REPEAT_FOREVER,
                               0.f, false, "k");
        },
        &target, 0.f, Scheduler::REPEAT_FOREVER, 0.f, false, "k");
    runFrames(scheduler, 3);
    EXPECT_EQ(oldRuns, 1);
    EXPECT_EQ(newRuns, 2);
    scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(&target); }, &target, 0.f,
                       Scheduler::REPEAT_FOREVER, 0.f, false, "k");
    runFrames(scheduler, 3);
    EXPECT_FALSE(scheduler.isScheduled("k", &target));
}

TEST(SchedulerTest, PausedTargetStandsStillAndResumesWhereItWas) {
    Scheduler scheduler;
    int paused = 0, other = 0;
    int pausedCalls = 0, otherCalls = 0;
    scheduler.schedule([&](float) { ++pausedCalls; }, &paused, 0.5f, Scheduler::REPEAT_FOREVER, 0.f,
                       false, "p");
    scheduler.scheduleUpdate(&other, 0, false, [&](float) { ++otherCalls; });
    runFrames(scheduler, 20);
    // By now 20 frames, a third of a second, have counted towards the 0.5 s interval. The 100
    // paused frames add nothing, so 10 more complete the 30 that the first call needs. The other
    // target runs throughout: 20 + 100 + 10 = 130.
    scheduler.pauseTarget(&paused);
    EXPECT_TRUE(scheduler.isTargetPaused(&paused));
    runFrames(scheduler, 100);
    EXPECT_EQ(pausedCalls, 0);
    scheduler.resumeTarget(&paused);
    runFrames(scheduler, 10);
    EXPECT_EQ(pausedCalls, 1);
    EXPECT_EQ(otherCalls, 130);
}

}  // namespace
}  // namespace qz

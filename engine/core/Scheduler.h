#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace qz {

// Per-frame callbacks keyed by an opaque target. Scheduling and unscheduling from inside a
// callback is safe: additions start next frame, removals take effect at once.
class Scheduler : public Ref {
  public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    Scheduler();
    ~Scheduler() override;

    void update(float dt);

    // One per target; update callbacks run before interval callbacks, lower priority first,
    // then in the order they were scheduled.
    void scheduleUpdate(void* target, int priority, bool paused, Callback callback);
    void unscheduleUpdate(void* target);
    // Runs after `delay`, then `repeat` more times every `interval` seconds (0: every frame).
    // Scheduling an existing key of the target replaces it.
    void schedule(Callback callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

  private:
    struct UpdateEntry {
        void* target;
        int priority;
        uint64_t order;
        Callback callback;
        bool dead = false;
    };
    struct Timer {
        void* target;
        std::string key;
        Callback callback;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed = 0.f;
        unsigned timesRun = 0;
        bool waitingForDelay = false;
        bool dead = false;
    };

    void insertUpdate(UpdateEntry entry);
    void runTimer(Timer& timer, float dt);
    void setPaused(void* target, bool paused);
    void collectDead();

    std::vector<UpdateEntry> _updates;
    std::vector<Timer> _timers;
    std::vector<UpdateEntry> _pendingUpdates;
    std::vector<Timer> _pendingTimers;
    // Sorted; a plain vector, since targets are paused and resumed on every scene entry and exit.
    std::vector<const void*> _pausedTargets;
    uint64_t _nextOrder = 0;
    bool _updating = false;
};

}  // namespace qz

#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace qz {

class Action;
class Node;

// Steps every running action once a frame. It retains each action and, while the target has
// actions, the target. Actions may stop themselves, each other or their own node during a
// step: a removed action is stopped at once, but it and its node are let go only after the
// frame's steps. Actions added during a step first step in the next update.
class ActionManager : public Ref {
  public:
    ActionManager() = default;
    ~ActionManager() override;

    // A new target starts paused or not as asked; a target with actions keeps its state.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    // Removes the first action with the tag.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

  private:
    struct Slot {
        Action* action;
        // The update during which it was added; it waits for the next one.
        unsigned addedIn;
        bool removed;
    };
    // Entries keep their place, so an update can walk them while actions come and go; a free
    // entry has no target and keeps its slot storage for the next target.
    struct Entry {
        Node* target = nullptr;
        std::vector<Slot> slots;
        bool paused = false;
        bool dirty = false;
    };
    using IndexItem = std::pair<const Node*, uint32_t>;

    const Entry* findEntry(const Node* target) const;
    Entry* findEntry(const Node* target);
    std::vector<IndexItem>::const_iterator indexPosition(const Node* target) const;
    uint32_t claimEntry(Node* target, bool paused);
    // Stops the action and marks its slot for collect().
    void removeSlot(Entry& entry, Slot& slot);
    // Drops removed actions, frees empty entries and lets go of what they held.
    void collect();

    std::vector<Entry> _entries;
    std::vector<uint32_t> _freeEntries;
    // Targets in pointer order, for lookup by target.
    std::vector<IndexItem> _index;
    std::vector<uint32_t> _dirtyEntries;
    std::vector<Ref*> _releaseQueue;
    unsigned _updateCount = 0;
    bool _updating = false;
    bool _collecting = false;
};

}  // namespace qz

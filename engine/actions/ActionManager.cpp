/*
 * Keeps the running actions grouped by target node, steps them, and drops finished or removed ones
 * in two phases. addAction() finds or claims the target's entry through a sorted index and starts
 * the action. Removal, whether asked for by a caller or because update() sees isDone(), stops the
 * action and flags its slot. collect() then erases flagged slots, recycles empty entries and
 * releases the references they held. It returns at once while update() is stepping or another
 * collect() is active, so slots and entries hold their positions during the steps.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace qz {

namespace {

// The built-in < gives no guaranteed order for unrelated pointers; std::less gives the total order
// that the sorted index needs.
bool targetBefore(const std::pair<const Node*, uint32_t>& item, const Node* target) {
    return std::less<const Node*>()(item.first, target);
}

}  // namespace

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        std::fprintf(stderr,
                     "qz::ActionManager::addAction: %s is null (a failed create?); nothing was "
                     "run\n",
                     action == nullptr ? "the action" : "the target");
        return;
    }
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        // claimEntry() may grow _entries and move its storage, so it hands back an index and the
        // address is taken afterwards.
        entry = &_entries[claimEntry(target, paused)];
    }
    action->retain();
    // An action added during update 7 carries 7 and is skipped by that loop; one added after
    // update 7 has ended also carries 7 and steps in update 8.
    entry->slots.push_back(Slot{action, _updateCount, false});
    action->startWithTarget(target);
}

void ActionManager::removeAllActions() {
    for (Entry& entry : _entries) {
        for (Slot& slot : entry.slots) {
            removeSlot(entry, slot);
        }
    }
    collect();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (Slot& slot : entry->slots) {
        removeSlot(*entry, slot);
    }
    collect();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    Entry* entry = findEntry(action->getOriginalTarget());
    if (entry == nullptr) {
        return;
    }
    for (Slot& slot : entry->slots) {
        // An action added twice to the same target has two slots, and only the first live one is
        // removed per call.
        if (!slot.removed && slot.action == action) {
            removeSlot(*entry, slot);
            break;
        }
    }
    collect();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return;
    }
    for (Slot& slot : entry->slots) {
        if (!slot.removed && slot.action->getTag() == tag) {
            removeSlot(*entry, slot);
            break;
        }
    }
    collect();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return nullptr;
    }
    for (const Slot& slot : entry->slots) {
        // Removed slots stay in the list until collect(), so lookups made during an update have to
        // pass over them.
        if (!slot.removed && slot.action->getTag() == tag) {
            return slot.action;
        }
    }
    return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(entry->slots.begin(), entry->slots.end(),
                                          [](const Slot& slot) { return !slot.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) {
        entry->paused = false;
    }
}

void ActionManager::update(float dt) {
    _updating = true;
    ++_updateCount;
    // Entries and slots may be appended (and their storage moved) by the steps, so everything
    // is reached by index afresh after each step; nothing moves until collect().
    const size_t entryCount = _entries.size();
    // The entry count is fixed up front while the slot count is read afresh; slots that appear on
    // the way are turned away by the addedIn test.
    for (size_t e = 0; e < entryCount; ++e) {
        for (size_t s = 0; s < _entries[e].slots.size(); ++s) {
            // Tested again before each slot, so a step that pauses its own target also holds back
            // the actions after it in this frame. A null target marks a free entry.
            if (_entries[e].target == nullptr || _entries[e].paused) {
                break;
            }
            // Copied, because the step may grow the slots and leave a reference dangling. The
            // action itself stays retained, since collect() does nothing while _updating is set.
            const Slot slot = _entries[e].slots[s];
            if (slot.removed || slot.addedIn == _updateCount) {
                continue;
            }
            slot.action->step(dt);
            Slot& after = _entries[e].slots[s];
            // A step that removed its own action has already had it stopped, so isDone() is asked
            // only of slots still live.
            if (!after.removed && slot.action->isDone()) {
                removeSlot(_entries[e], after);
            }
        }
    }
    // Cleared first, because collect() would otherwise return without doing anything.
    _updating = false;
    collect();
}

std::vector<ActionManager::IndexItem>::const_iterator ActionManager::indexPosition(
    const Node* target) const {
    // For a target that is not in the index, this is the place to insert it, which claimEntry()
    // relies on to keep the order.
    return std::lower_bound(_index.begin(), _index.end(), target, targetBefore);
}

const ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    const auto position = indexPosition(target);
    // A null target also ends here, as addAction() refuses null and so none is ever indexed.
    if (position == _index.end() || position->first != target) {
        return nullptr;
    }
    return &_entries[position->second];
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) {
    return const_cast<Entry*>(static_cast<const ActionManager*>(this)->findEntry(target));
}

uint32_t ActionManager::claimEntry(Node* target, bool paused) {
    uint32_t index = 0;
    if (_freeEntries.empty()) {
        index = static_cast<uint32_t>(_entries.size());
        _entries.emplace_back();
    } else {
        index = _freeEntries.back();
        _freeEntries.pop_back();
    }
    Entry& entry = _entries[index];
    entry.target = target;
    entry.paused = paused;
    // An entry holds one reference to its node however many actions it has; collect() releases it
    // when the last slot goes.
    target->retain();
    _index.insert(indexPosition(target), IndexItem{target, index});
    return index;
}

void ActionManager::removeSlot(Entry& entry, Slot& slot) {
    if (slot.removed) {
        return;
    }
    // Set before stop(), so that if stop() leads back to this slot the call returns instead of
    // stopping the action twice.
    slot.removed = true;
    slot.action->stop();
    // The flag lists an entry once however many of its slots are removed. The entry must be an
    // element of _entries, as its index is worked out from its address.
    if (!entry.dirty) {
        entry.dirty = true;
        _dirtyEntries.push_back(static_cast<uint32_t>(&entry - _entries.data()));
    }
}

void ActionManager::collect() {
    // During a step the actions and nodes must outlive it; while releasing, a destructor may
    // remove more, which the loop below picks up.
    if (_updating || _collecting) {
        return;
    }
    _collecting = true;
    while (!_dirtyEntries.empty()) {
        for (const uint32_t index : _dirtyEntries) {
            Entry& entry = _entries[index];
            entry.dirty = false;
            for (const Slot& slot : entry.slots) {
                if (slot.removed) {
                    // Only queued here: a release could run a destructor that removes other
                    // actions and so changes _dirtyEntries under this loop.
                    _releaseQueue.push_back(slot.action);
                }
            }
            entry.slots.erase(std::remove_if(entry.slots.begin(), entry.slots.end(),
                                             [](const Slot& slot) { return slot.removed; }),
                              entry.slots.end());
            if (entry.slots.empty()) {
                // The node goes last: it may be freed, and its destructor may call back here.
                _releaseQueue.push_back(entry.target);
                // Erased while entry.target is still set, as the lookup needs it.
                _index.erase(indexPosition(entry.target));
                entry.target = nullptr;
                entry.paused = false;
                _freeEntries.push_back(index);
            }
        }
        // Emptied before the releases, because these may mark entries dirty again and a later
        // clear would lose them.
        _dirtyEntries.clear();
        for (size_t i = 0; i < _releaseQueue.size(); ++i) {
            _releaseQueue[i]->release();
        }
        _releaseQueue.clear();
    }
    _collecting = false;
}

}  // namespace qz

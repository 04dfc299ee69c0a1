/*
 * Runs two actions side by side on one time line by handing the same t to both. The shorter one is
 * wrapped in a Sequence with a trailing wait, so both children last as long as the longer. Lists
 * of more than two become nested pairs, each Spawn holding the one before it and the next action.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/FinishCreate.h"

namespace qz {

Spawn* Spawn::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    auto* spawn = new (std::nothrow) Spawn();
    return finishCreate(spawn, spawn && spawn->initWithTwoActions(one, two));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        std::fprintf(stderr, "qz::Spawn::create: no actions given; pass at least one\n");
        return nullptr;
    }
    if (actions.size() == 1) {
        // A Spawn needs two children, so a lone action is paired with a zero-length wait.
        return createWithTwoActions(actions[0], DelayTime::create(0.0f));
    }
    // Actions a, b, c become ((a, b), c). A pair that fails gives null, which ends the loop and is
    // returned.
    Spawn* joined = createWithTwoActions(actions[0], actions[1]);
    for (size_t i = 2; i < actions.size() && joined != nullptr; ++i) {
        joined = createWithTwoActions(joined, actions[i]);
    }
    return joined;
}

namespace {

// Pads the shorter action with a wait so both share one time line.
FiniteTimeAction* padded(FiniteTimeAction* action, float duration) {
    // For lengths 1 and 3 the shorter gets a wait of 2, so its Sequence splits at 1/3 and it still
    // plays at its own speed.
    const float missing = duration - action->getDuration();
    return missing > 0.0f ? Sequence::createWithTwoActions(action, DelayTime::create(missing))
                          : action;
}

}  // namespace

bool Spawn::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (one == nullptr || two == nullptr) {
        std::fprintf(stderr,
                     "qz::Spawn: an action in the list is null (a failed create?); check each "
                     "action before building the spawn\n");
        return false;
    }
    const float longest = std::max(one->getDuration(), two->getDuration());
    FiniteTimeAction* paddedOne = padded(one, longest);
    FiniteTimeAction* paddedTwo = padded(two, longest);
    if (paddedOne == nullptr || paddedTwo == nullptr || !initWithDuration(longest)) {
        return false;
    }
    // Retained and stored only once nothing can fail, so both members are set or both stay null;
    // the destructor relies on this when it tests _one alone.
    paddedOne->retain();
    paddedTwo->retain();
    _one = paddedOne;
    _two = paddedTwo;
    return true;
}

Spawn::~Spawn() {
    if (_one != nullptr) {
        _one->release();
        _two->release();
    }
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _one->startWithTarget(target);
    _two->startWithTarget(target);
}

void Spawn::stop() {
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    // If both actions write the same property, the second one's value stands because it runs last.
    _one->update(t);
    if (_target != nullptr) {  // not stopped by what the first action did
        _two->update(t);
    }
}

Spawn* Spawn::clone() const {
    return createWithTwoActions(_one->clone(), _two->clone());
}

Spawn* Spawn::reverse() const {
    // These are the padded children. Sequence::reverse puts the part for the trailing wait first,
    // so the shorter action then plays at the end.
    FiniteTimeAction* one = _one->reverse();
    FiniteTimeAction* two = _two->reverse();
    return one != nullptr && two != nullptr ? createWithTwoActions(one, two) : nullptr;
}

}  // namespace qz

#include "engine/actions/Sequence.h"

#include <cstdio>
#include <new>

#include "engine/actions/DelayTime.h"
#include "engine/base/FinishCreate.h"

namespace qz {

namespace {

bool anyNull(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (action == nullptr) {
            std::fprintf(stderr,
                         "qz::Sequence: an action in the list is null (a failed create?); check "
                         "each action before building the sequence\n");
            return true;
        }
    }
    return false;
}

}  // namespace

Sequence* Sequence::createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    auto* sequence = new (std::nothrow) Sequence();
    return finishCreate(sequence, sequence && sequence->initWithTwoActions(one, two));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        std::fprintf(stderr, "qz::Sequence::create: no actions given; pass at least one\n");
        return nullptr;
    }
    if (actions.size() == 1) {
        return createWithTwoActions(actions[0], DelayTime::create(0.0f));
    }
    auto* sequence = new (std::nothrow) Sequence();
    return finishCreate(sequence, sequence && sequence->initWithActions(actions));
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    return initWithActions({one, two});
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    if (anyNull(actions)) {
        return false;
    }
    const int count = static_cast<int>(actions.size());
    if (count > kInlineSteps) {
        _spilled = std::make_unique<Step[]>(static_cast<size_t>(count));
        _steps = _spilled.get();
    }
    // The same sums and splits, in the same order, as pairs nested one in another would make.
    float whole = actions[0]->getDuration();
    for (int k = 1; k < count; ++k) {
        const float below = whole;
        whole = below + actions[static_cast<size_t>(k)]->getDuration();
        // With no length at all both parts belong to the first and only step.
        _steps[k].split = whole > 0.0f ? below / whole : 0.0f;
    }
    if (!initWithDuration(whole)) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        _steps[k].action = actions[static_cast<size_t>(k)];
        _steps[k].action->retain();
    }
    _count = count;
    return true;
}

Sequence::~Sequence() {
    for (int k = 0; k < _count; ++k) {
        _steps[k].action->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _steps[_count - 1].last = -1;
}

void Sequence::stop() {
    for (int k = 0; k < _count; ++k) {
        _steps[k].action->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updatePair(_count - 1, t);
}

void Sequence::startPart(int pair) {
    if (pair == 0) {
        _steps[0].action->startWithTarget(_target);
    } else {
        _steps[pair].last = -1;
    }
}

void Sequence::updatePart(int pair, float t) {
    if (pair == 0) {
        _steps[0].action->update(t);
    } else {
        updatePair(pair, t);
    }
}

void Sequence::updatePair(int pair, float t) {
    Step& step = _steps[pair];
    // An ease may dip below 0; with no first part that still belongs to the second.
    const int found = t < step.split && step.split > 0.0f ? 0 : 1;
    float local = 1.0f;
    if (found == 0) {
        local = t / step.split;
    } else if (step.split < 1.0f) {
        local = (t - step.split) / (1.0f - step.split);
    }
    if (found == 1) {
        if (step.last == -1) {
            startPart(pair - 1);
        }
        if (step.last != 1) {
            // The first part always lands on its end value before the second begins.
            updatePart(pair - 1, 1.0f);
            if (_target == nullptr) {
                return;  // what the first part did stopped the sequence
            }
            step.action->startWithTarget(_target);
        }
    } else if (step.last == 1 && step.action->getDuration() > 0.0f) {
        // An ease that swings back (bounce, elastic) crossed the split backwards: rewind the
        // second part; instant ones are not replayed.
        step.action->update(0.0f);
    } else if (step.last == -1) {
        startPart(pair - 1);
    }
    if (found == 0) {
        updatePart(pair - 1, local);
    } else {
        step.action->update(local);
    }
    step.last = found;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(static_cast<size_t>(_count));
    for (int k = 0; k < _count; ++k) {
        copies.push_back(_steps[k].action->clone());
    }
    return create(copies);
}

Sequence* Sequence::reverse() const {
    // Backwards the pairs nest the other way: (a2', (a1', a0')).
    FiniteTimeAction* reversed = _steps[0].action->reverse();
    for (int k = 1; k < _count && reversed != nullptr; ++k) {
        FiniteTimeAction* next = _steps[k].action->reverse();
        reversed = next != nullptr ? createWithTwoActions(next, reversed) : nullptr;
    }
    return static_cast<Sequence*>(reversed);
}

}  // namespace qz

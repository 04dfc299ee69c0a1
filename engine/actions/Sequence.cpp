#include "actions/Sequence.h"

#include <cstdio>
#include <new>

#include "actions/DelayTime.h"
#include "base/FinishCreate.h"

namespace qz {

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
    Sequence* joined = createWithTwoActions(actions[0], actions[1]);
    for (size_t i = 2; i < actions.size() && joined != nullptr; ++i) {
        joined = createWithTwoActions(joined, actions[i]);
    }
    return joined;
}

bool Sequence::initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two) {
    if (one == nullptr || two == nullptr) {
        std::fprintf(stderr,
                     "qz::Sequence: an action in the list is null (a failed create?); check each "
                     "action before building the sequence\n");
        return false;
    }
    const float whole = one->getDuration() + two->getDuration();
    if (!initWithDuration(whole)) {
        return false;
    }
    one->retain();
    two->retain();
    _one = one;
    _two = two;
    // With no length at all both actions belong to the first and only step.
    _split = whole > 0.0f ? one->getDuration() / whole : 0.0f;
    return true;
}

Sequence::~Sequence() {
    if (_one != nullptr) {
        _one->release();
        _two->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _last = -1;
}

void Sequence::stop() {
    _one->stop();
    _two->stop();
    ActionInterval::stop();
}

void Sequence::update(float t) {
    // An ease may dip below 0; with no first half that still belongs to the second.
    const int found = t < _split && _split > 0.0f ? 0 : 1;
    float local = 1.0f;
    if (found == 0) {
        local = t / _split;
    } else if (_split < 1.0f) {
        local = (t - _split) / (1.0f - _split);
    }
    if (found == 1) {
        if (_last == -1) {
            _one->startWithTarget(_target);
        }
        if (_last != 1) {
            // The first action always lands on its end value before the second begins.
            _one->update(1.0f);
            if (_target == nullptr) {
                return;  // what the first action did stopped the sequence
            }
            _two->startWithTarget(_target);
        }
    } else if (_last == 1 && _two->getDuration() > 0.0f) {
        // An ease that swings back (bounce, elastic) crossed the split backwards: rewind the
        // second action; instant ones are not replayed.
        _two->update(0.0f);
    } else if (_last == -1) {
        _one->startWithTarget(_target);
    }
    (found == 0 ? _one : _two)->update(local);
    _last = found;
}

Sequence* Sequence::clone() const {
    return createWithTwoActions(_one->clone(), _two->clone());
}

Sequence* Sequence::reverse() const {
    FiniteTimeAction* two = _two->reverse();
    FiniteTimeAction* one = _one->reverse();
    return one != nullptr && two != nullptr ? createWithTwoActions(two, one) : nullptr;
}

}  // namespace qz

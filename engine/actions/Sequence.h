#pragma once

#include <memory>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace qz {

// Runs actions one after the other. A list plays as nested pairs, ((a0, a1), a2), ...; each pair
// splits its time at the end of its first part. The pairs are kept in one array, so that a
// frame of a long list walks numbers instead of a chain of objects.
class Sequence : public ActionInterval {
  public:
    static Sequence* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    // Null, with a note on stderr, for an empty list or a null entry.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Sequence() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;
    Sequence* reverse() const override;

  private:
    // Pair k (k >= 1) joins the pairs below it, or action 0, with action k.
    struct Step {
        FiniteTimeAction* action = nullptr;
        // Fraction of pair k's time at which action k takes over.
        float split = 0.0f;
        // Which part pair k's last update drove: -1 none yet, 0 the pairs below, 1 action k.
        int last = -1;
    };
    // Most lists (a candy's fall of a few cells with its landing) fit without an allocation.
    static constexpr int kInlineSteps = 8;

    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);
    void startPart(int pair);
    void updatePart(int pair, float t);
    void updatePair(int pair, float t);

    Step _inline[kInlineSteps];
    std::unique_ptr<Step[]> _spilled;
    Step* _steps = _inline;
    int _count = 0;
};

}  // namespace qz

#pragma once

#include <vector>

#include "actions/ActionInterval.h"

namespace qz {

// Runs actions one after the other. Longer lists are built as nested pairs; each pair splits
// its time at the end of its first action.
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
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
    // Fraction of the whole at which the second action takes over.
    float _split = 0.0f;
    // Which action the last update drove: -1 none yet, 0 or 1.
    int _last = -1;
};

}  // namespace qz

#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace qz {

// Runs actions at the same time; it lasts as long as the longest, the shorter ones wait at
// their end values.
class Spawn : public ActionInterval {
  public:
    static Spawn* createWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    // Null, with a note on stderr, for an empty list or a null entry.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }

    bool initWithTwoActions(FiniteTimeAction* one, FiniteTimeAction* two);
    ~Spawn() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    Spawn* reverse() const override;

  private:
    FiniteTimeAction* _one = nullptr;
    FiniteTimeAction* _two = nullptr;
};

}  // namespace qz

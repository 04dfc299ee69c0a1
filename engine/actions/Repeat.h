#pragma once

#include "engine/actions/ActionInterval.h"

namespace qz {

// Runs an action a number of times in a row; each run ends on the action's end values
// before the next begins from where the node then is.
class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    bool initWithAction(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;
    Repeat* reverse() const override;

    FiniteTimeAction* getInnerAction() const { return _inner; }

  private:
    FiniteTimeAction* _inner = nullptr;
    unsigned _times = 0;
    unsigned _completed = 0;
};

}  // namespace qz

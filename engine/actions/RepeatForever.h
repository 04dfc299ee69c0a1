#pragma once

#include "engine/actions/Action.h"

namespace qz {

class ActionInterval;

// Runs an interval action again and again; never done, so it stops only when removed. Not a
// finite action, so it cannot be placed inside a sequence.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* action);

    bool initWithAction(ActionInterval* action);
    ~RepeatForever() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;

    ActionInterval* getInnerAction() const { return _inner; }

  private:
    ActionInterval* _inner = nullptr;
};

}  // namespace qz

#pragma once

#include "engine/actions/ActionInterval.h"

namespace qz {

// Runs an interval action along an easing curve instead of evenly. The ends stay exact: the
// inner action is driven at t = 0 and t = 1 unchanged.
class ActionEase : public ActionInterval {
  public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }

  protected:
    virtual float easeTime(float t) const = 0;

    ActionInterval* _inner = nullptr;
};

}  // namespace qz

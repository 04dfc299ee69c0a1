#pragma once

#include "engine/base/Ref.h"

namespace qz {

class Node;

// Something that changes a node over time. The ActionManager steps it once per frame until
// isDone(); composite actions drive their children through update(t) instead.
class Action : public Ref {
  public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Called when the action has finished or is removed, possibly from inside its own step;
    // forgets the target, and composite actions drive no further children once stopped.
    virtual void stop();
    virtual void step(float dt) = 0;
    // t is the fraction done, 0 at the start and 1 at the end. Actions not driven by a fraction
    // ignore it.
    virtual void update(float t);
    virtual bool isDone() const;

    virtual Action* clone() const = 0;
    // Null, with a note on stderr, for actions that set absolute values.
    virtual Action* reverse() const;

    Node* getTarget() const { return _target; }
    // The node the action was started on; kept after stop() so the manager can find its entry.
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    static void reportNoReverse();

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

}  // namespace qz

#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace qz {

// Calls a function once with the node the action runs on.
class CallFuncN : public ActionInstant {
  public:
    // Null, with a note on stderr, for an empty function.
    static CallFuncN* create(const std::function<void(Node*)>& function);

    bool initWithFunction(const std::function<void(Node*)>& function);

    void update(float t) override;
    CallFuncN* clone() const override;

  private:
    std::function<void(Node*)> _function;
};

}  // namespace qz

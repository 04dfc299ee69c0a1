#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace qz {

// Calls a function once, at its place in a sequence.
class CallFunc : public ActionInstant {
  public:
    // Null, with a note on stderr, for an empty function.
    static CallFunc* create(const std::function<void()>& function);

    bool initWithFunction(const std::function<void()>& function);

    void update(float t) override;
    CallFunc* clone() const override;

  private:
    std::function<void()> _function;
};

}  // namespace qz

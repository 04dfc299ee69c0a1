#pragma once

#include <functional>

namespace qz {

class Node;
class Ref;

// Turns the callback names an animation file quotes into callables; an empty result means the
// name is not known here.
class CCBSelectorResolver {
  public:
    using MenuHandler = std::function<void(Ref* sender)>;
    using ControlHandler = std::function<void(Ref* sender, int controlEvent)>;
    using CallFuncHandler = std::function<void(Node* node)>;

    virtual ~CCBSelectorResolver() = default;
    virtual MenuHandler onResolveCCBCCMenuItemSelector(Ref* target, const char* selectorName) = 0;
    virtual ControlHandler onResolveCCBCCControlSelector(Ref* target, const char* selectorName) = 0;
    virtual CallFuncHandler onResolveCCBCCCallFuncSelector(Ref* target,
                                                           const char* selectorName) = 0;
};

}  // namespace qz

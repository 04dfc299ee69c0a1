#pragma once

#include <cstdint>

#include "engine/base/Ref.h"

namespace qz {

class Node;

class EventListener : public Ref {
  public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return _type; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node whose place in the scene graph orders this listener; null when not registered.
    Node* getSceneGraphNode() const { return _node; }
    bool isRegistered() const { return _node != nullptr; }

  protected:
    explicit EventListener(Type type) : _type(type) {}

  private:
    friend class EventDispatcher;

    Type _type;
    bool _enabled = true;
    Node* _node = nullptr;
};

}  // namespace qz

#pragma once

#include "core/Event.h"

namespace qz {

class EventKeyboard : public Event {
  public:
    // KEY_BACK is the phone's back key; desktops report Escape and Backspace as themselves.
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_BACKSPACE, KEY_ESCAPE };

    explicit EventKeyboard(KeyCode keyCode) : Event(Type::KEYBOARD), _keyCode(keyCode) {}

    KeyCode getKeyCode() const { return _keyCode; }

  private:
    KeyCode _keyCode;
};

}  // namespace qz

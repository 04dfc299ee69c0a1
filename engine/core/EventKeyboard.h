#pragma once

#include "engine/core/Event.h"

namespace qz {

class EventKeyboard : public Event {
  public:
    // The phone's back key and the desktop's Escape are one code, so a game that listens for
    // the back key works on both; Backspace stays a key of its own.
    enum class KeyCode { KEY_NONE, KEY_BACK, KEY_BACKSPACE, KEY_ESCAPE = KEY_BACK };

    explicit EventKeyboard(KeyCode keyCode) : Event(Type::KEYBOARD), _keyCode(keyCode) {}

    KeyCode getKeyCode() const { return _keyCode; }

  private:
    KeyCode _keyCode;
};

}  // namespace qz

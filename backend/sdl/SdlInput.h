#pragma once

#include <SDL.h>

#include <map>

#include "engine/base/Types.h"

namespace qz {

class EventDispatcher;

// Turns SDL's mouse, finger and key events into the engine's touches and key releases. The left
// mouse button is finger 0; real fingers count from 1. Points go to the dispatcher in design
// coordinates through the design's viewport in the window (DesignViewport), origin at the
// bottom-left.
class SdlInput {
  public:
    // windowWidth and windowHeight are the window's size in the units of its mouse events.
    void handle(const SDL_Event& event, int windowWidth, int windowHeight, const Size& designSize,
                EventDispatcher* dispatcher);

    static Vec2 windowToDesign(float x, float y, int windowWidth, int windowHeight,
                               const Size& designSize);

  private:
    static constexpr int MOUSE_TOUCH_ID = 0;

    void handleFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight,
                      const Size& designSize, EventDispatcher* dispatcher);
    bool isTouchIdTaken(int id) const;
    static void handleKey(SDL_Keycode key, EventDispatcher* dispatcher);

    bool _mouseDown = false;
    std::map<SDL_FingerID, int> _fingerTouchIds;
};

}  // namespace qz

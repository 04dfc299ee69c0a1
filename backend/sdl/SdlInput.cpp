/*
 * Translates SDL events into touches and key releases for the dispatcher, converting positions to
 * design coordinates on the way. The mouse has a fixed touch id and one pressed flag, while a map
 * gives each finger on the screen an id of its own. Both are checked before dispatching, so that a
 * move or an end is sent only for a touch that has begun.
 */
#include "backend/sdl/SdlInput.h"

#include "engine/core/EventDispatcher.h"
#include "engine/core/EventKeyboard.h"
#include "engine/platform/DesignViewport.h"

namespace qz {

Vec2 SdlInput::windowToDesign(float x, float y, int windowWidth, int windowHeight,
                              const Size& designSize) {
    return DesignViewport::toDesign(x, y, windowWidth, windowHeight, designSize);
}

void SdlInput::handle(const SDL_Event& event, int windowWidth, int windowHeight,
                      const Size& designSize, EventDispatcher* dispatcher) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Mice that SDL makes up from fingers would count every touch twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return;
            }
            const Vec2 point = windowToDesign(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y), windowWidth,
                                              windowHeight, designSize);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            // Only a change of state is dispatched: a second press without a release between them,
            // or a release whose press was never seen, sends nothing.
            if (down && !_mouseDown) {
                dispatcher->dispatchTouchBegan(MOUSE_TOUCH_ID, point);
            } else if (!down && _mouseDown) {
                dispatcher->dispatchTouchEnded(MOUSE_TOUCH_ID, point);
            }
            _mouseDown = down;
            return;
        }
        case SDL_MOUSEMOTION:
            // Motion with the button up is mere hovering, which touches have no counterpart for.
            if (_mouseDown && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatcher->dispatchTouchMoved(
                    MOUSE_TOUCH_ID, windowToDesign(static_cast<float>(event.motion.x),
                                                   static_cast<float>(event.motion.y), windowWidth,
                                                   windowHeight, designSize));
            }
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleFinger(event.tfinger, windowWidth, windowHeight, designSize, dispatcher);
            return;
        // Only releases matter here, so a held key that repeats its press is reported once, when
        // it is let go.
        case SDL_KEYUP:
            handleKey(event.key.keysym.sym, dispatcher);
            return;
        default:
            return;
    }
}

// A finger at (0.5, 0.25) in a 480 x 800 window is the window point (240, 200), which then goes
// through the same conversion as the mouse.
void SdlInput::handleFinger(const SDL_TouchFingerEvent& finger, int windowWidth, int windowHeight,
                            const Size& designSize, EventDispatcher* dispatcher) {
    // Finger positions are fractions of the window.
    const Vec2 point = windowToDesign(finger.x * static_cast<float>(windowWidth),
                                      finger.y * static_cast<float>(windowHeight), windowWidth,
                                      windowHeight, designSize);
    auto known = _fingerTouchIds.find(finger.fingerId);
    if (finger.type == SDL_FINGERDOWN) {
        // This finger already has a touch under way, and a new id would leave the old one without
        // an end.
        if (known != _fingerTouchIds.end()) {
            return;
        }
        // The smallest free id, so that ids stay small however many touches a session has.
        int id = MOUSE_TOUCH_ID + 1;
        // With ids 1, 2 and 3 in use and 2 lifted, the next finger gets 2. The search ends because
        // the map holds finitely many ids.
        while (isTouchIdTaken(id)) {
            ++id;
        }
        _fingerTouchIds[finger.fingerId] = id;
        dispatcher->dispatchTouchBegan(id, point);
        return;
    }
    // A move or lift of a finger whose press was not seen has no id to report.
    if (known == _fingerTouchIds.end()) {
        return;
    }
    if (finger.type == SDL_FINGERMOTION) {
        dispatcher->dispatchTouchMoved(known->second, point);
        return;
    }
    // The id is copied because erasing invalidates the iterator. The entry goes before the
    // dispatch, so the id is already free while listeners run.
    const int id = known->second;
    _fingerTouchIds.erase(known);
    dispatcher->dispatchTouchEnded(id, point);
}

bool SdlInput::isTouchIdTaken(int id) const {
    for (const auto& entry : _fingerTouchIds) {
        if (entry.second == id) {
            return true;
        }
    }
    return false;
}

// Keys outside these three are dropped. SDLK_AC_BACK is what SDL reports for the Android back
// button.
void SdlInput::handleKey(SDL_Keycode key, EventDispatcher* dispatcher) {
    switch (key) {
        case SDLK_AC_BACK:
            dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACK);
            return;
        case SDLK_ESCAPE:
            dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_ESCAPE);
            return;
        case SDLK_BACKSPACE:
            dispatcher->dispatchKeyReleased(EventKeyboard::KeyCode::KEY_BACKSPACE);
            return;
        default:
            return;
    }
}

}  // namespace qz

/*
 * Treats minimising and losing focus alike as going to the background, and restoring and gaining
 * focus as coming back; the state object is told of each event.
 */
#include "backend/sdl/SdlLifecycle.h"

namespace qz {

void SdlLifecycle::handle(const SDL_WindowEvent& event, Application* application) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            setInBackground(true, application);
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setInBackground(false, application);
            return;
        default:
            return;
    }
}

}  // namespace qz

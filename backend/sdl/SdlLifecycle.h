#pragma once

#include <SDL.h>

#include "engine/platform/AppLifecycle.h"

namespace qz {

class Application;

// Turns window events into the delegate's background and foreground hooks, as a phone would:
// a minimised or unfocused window is in the background. Each change is told once, however many
// events report it.
class SdlLifecycle {
  public:
    void handle(const SDL_WindowEvent& event, Application* application);
    bool isInBackground() const { return _state.isInBackground(); }
    void setInBackground(bool background, Application* application) {
        _state.setInBackground(background, application);
    }

  private:
    AppLifecycle _state;
};

}  // namespace qz

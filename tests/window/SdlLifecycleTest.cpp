/*
 * Feeds hand-made SDL window events to SdlLifecycle and checks which background and foreground
 * hooks it calls on the application. The application here only notes the hooks' names in order, so
 * a doubled or missing call shows up as a different list.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/sdl/SdlLifecycle.h"
#include "engine/core/Application.h"

namespace qz {
namespace {

class HookLog : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }

    std::vector<std::string> hooks;
};

// SDL keeps the kind of window event in the one-byte `event` field, hence the cast; `type` only
// says that it is a window event.
SDL_WindowEvent windowEvent(SDL_WindowEventID id) {
    SDL_WindowEvent event{};
    event.type = SDL_WINDOWEVENT;
    event.event = static_cast<Uint8>(id);
    return event;
}

TEST(SdlLifecycleTest, MinimisingOrLosingFocusGoesToTheBackgroundOnce) {
    struct Case {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        std::vector<std::string> hooks;
    };
    // The third case is the reason for keeping state: four events must still give one hook each
    // way. In the fourth, a gain of focus with no loss before it calls nothing.
    const Case cases[] = {
        {"focus lost and back",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
        {"minimised and restored",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
         {"background", "foreground"}},
        // A window manager reports both when the window is minimised, and both on the way back.
        {"both at once",
         {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {"background", "foreground"}},
        {"focus at start-up is no return", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
        {"other window events",
         {SDL_WINDOWEVENT_MOVED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED},
         {}},
    };
    for (const Case& c : cases) {
        // A new application and lifecycle for each case, so that neither the noted hooks nor the
        // background state leak into the next.
        HookLog app;
        SdlLifecycle lifecycle;
        for (SDL_WindowEventID id : c.events) {
            lifecycle.handle(windowEvent(id), &app);
        }
        EXPECT_EQ(app.hooks, c.hooks) << c.name;
        // Holds for every case, since each either comes back from the background or never goes
        // there.
        EXPECT_FALSE(lifecycle.isInBackground()) << c.name;
    }
}

}  // namespace
}  // namespace qz

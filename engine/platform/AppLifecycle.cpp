/*
 * Passes background and foreground changes on to the application, dropping reports that repeat the
 * current state.
 */
#include "engine/platform/AppLifecycle.h"

#include "engine/core/Application.h"

namespace qz {

void AppLifecycle::setInBackground(bool background, Application* application) {
    if (background == _inBackground) {
        return;
    }
    // Stored before the hook runs, so the hook already sees the new state.
    _inBackground = background;
    if (background) {
        application->applicationDidEnterBackground();
    } else {
        application->applicationWillEnterForeground();
    }
}

}  // namespace qz

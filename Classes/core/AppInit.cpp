#include "core/AppInit.h"

#include "core/AppDelegate.h"
#include "engine/core/Log.h"

namespace {

// The one owner of the delegate until the next init or the shutdown; a phone's process ends
// without destroying it.
AppDelegate* g_delegate = nullptr;

}  // namespace

void quenzelAppInit() {
    qz::logDebug("main", "quenzelAppInit");
    // The old delegate goes first: the engine takes a second live one for a mistake.
    quenzelAppShutdown();
    g_delegate = new AppDelegate();
}

AppDelegate* quenzelAppDelegate() {
    return g_delegate;
}

void quenzelAppShutdown() {
    delete g_delegate;
    g_delegate = nullptr;
}

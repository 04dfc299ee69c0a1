#pragma once

class AppDelegate;

// The entry point the phone's host calls once when the native library starts: one debug line
// under the tag "main", then a new delegate, which replaces and destroys an earlier one.
void quenzelAppInit();

// The delegate made by quenzelAppInit, or null.
AppDelegate* quenzelAppDelegate();
// Destroys it; the desktop host does this on the way out.
void quenzelAppShutdown();

#pragma once

#include <string>

// The screens of the whole game as the player sees them, for scripted runs of the desktop
// program: a "screen: ..." line for the title, the map or a level, a "dialog: ..." line for the
// open dialogs, bottom first, and the play lines of a level (PlayReport), each printed at the end
// of a frame in which it changed. A transition between scenes reports nothing until it ends.
class ScreenReport {
  public:
    // "screen: title", "screen: map, top level 2, header at level 2, gold 3, open levels 1-2 of
    // 1-20, level 1 stars 2", "screen: level 1", or "screen: none".
    static std::string screenLine();
    // "dialog: level entry 1", "dialog: booster purchase 2; shop, offer uses 5/4", "dialog: exit
    // prompt", "dialog: none".
    static std::string dialogLine();
    static void install();
};

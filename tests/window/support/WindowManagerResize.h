#pragma once

#include <SDL.h>

// Asks the X server to resize the window, as a window manager does when the user drags its edge;
// the program sees the change only through its events. False when the window is not on X11.
bool resizeAsTheUserWould(SDL_Window* window, int width, int height);

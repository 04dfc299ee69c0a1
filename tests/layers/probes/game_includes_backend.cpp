// Must not compile with the game's include paths: no backend header is visible to the game.
#include "backend/sdl/SdlRunner.h"

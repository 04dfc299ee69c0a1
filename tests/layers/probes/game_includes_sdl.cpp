// Must not compile with the game's include paths: the game reaches SDL only through a backend.
#include <SDL2/SDL.h>

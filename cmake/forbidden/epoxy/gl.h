// On the include path of the game and the engine only: they reach the platform through a backend.
#error "the game and the engine may not include <epoxy/gl.h>: only backends (backend/) and host programs use it"

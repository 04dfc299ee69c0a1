// Must not compile with the engine's include paths: GL belongs to the GL ES 2 renderer.
#include <GLES2/gl2.h>

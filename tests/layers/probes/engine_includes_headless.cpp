// Must not compile with the engine's include paths: the engine does not know its backends.
#include "backend/headless/HeadlessRunner.h"

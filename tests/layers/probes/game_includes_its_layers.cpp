// Compiles with the game's include paths: the control that shows the probes' flags are right.
#include "board/Board.h"
#include "engine/scene/Node.h"

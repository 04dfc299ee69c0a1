#pragma once

// The GL ES 2 entry points the renderer and its backends call: libepoxy on the desktop, which
// also finds desktop GL 2.1 where ES is missing. A platform with other GL headers changes only
// this file.
#include <epoxy/gl.h>

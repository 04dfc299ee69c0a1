#pragma once

// The GL ES 2 entry points the renderer and its backends call: WebGL 1 through emscripten's GL ES
// 2 headers in the browser; libepoxy on the desktop, which also finds desktop GL 2.1 where ES is
// missing. A platform with other GL headers changes only this file.
#ifdef __EMSCRIPTEN__
#include <GLES2/gl2.h>
#else
#include <epoxy/gl.h>
#endif

namespace qz {

// Desktop GL 2.1 speaks an older shading language than GL ES 2 and WebGL.
inline bool isDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

}  // namespace qz

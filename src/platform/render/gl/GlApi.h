#pragma once
// The OpenGL functions: through libepoxy on a desktop (OpenGL 3.3 core or
// OpenGL ES 3.0, whichever the context is), straight from the ES 3.0 header
// in a browser, where WebGL2 is OpenGL ES 3.0 and always the context.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace gr {

// True for an OpenGL ES context (a phone, a browser, GUNROAD_GLES=1).
inline bool glContextIsEs() {
#ifdef __EMSCRIPTEN__
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

// The context's version times ten (33 for 3.3, 30 for ES 3.0).
inline int glContextVersion() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

}  // namespace gr

#pragma once
// The OpenGL entry points the renderer uses: through libepoxy on desktop (OpenGL 3.3 core or
// OpenGL ES 3.0, whichever context is current), straight from WebGL2 in a browser. The renderer
// only uses the subset both have, so only these few questions about the context differ.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace eng::gl {

// Whether the current context is desktop OpenGL rather than OpenGL ES (or WebGL2).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The context's version times ten (33 for 3.3, 30 for ES 3.0).
inline int Version() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

inline bool HasExtension(const char* name) {
#ifdef __EMSCRIPTEN__
    (void)name;
    return false;
#else
    return epoxy_has_gl_extension(name);
#endif
}

}  // namespace eng::gl

#include "engine/render/RenderSurface.hpp"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace eng {

namespace {

struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* name;
};

constexpr ContextKind kCore{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "OpenGL 3.3 core"};
constexpr ContextKind kEs{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "OpenGL ES 3.0"};

// SDL reads these when a window and its context are created, so they must be set before
// SDL_CreateWindow. The reset clears what an earlier attempt asked for.
void SetAttributes(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// glGetString can return null, from which a std::string must not be built.
const char* GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "?";
}

}  // namespace

std::unique_ptr<RenderSurface> RenderSurface::Create(const SurfaceOptions& options,
                                                     std::string& error) {
    // Mesa's software rasteriser (llvmpipe) starts a thread for every core, and at a phone's
    // frame size most of what the extra threads cost goes to waking and joining them: at
    // 540 x 960 on 15 cores the yard's frame took 8.5 ms of processor time on one thread, 11.4
    // on two and 14.3 on fifteen, for 8.6, 6.1 and 3.2 ms of wall time. A thread for every
    // 300,000 pixels of the window, two to eight; the environment's own choice stays.
    // GPU drivers never read it.
    const long pixels = static_cast<long>(std::max(options.width, 1)) * std::max(options.height, 1);
    const long threads = std::clamp((pixels + 299999) / 300000, 2L, 8L);
    SDL_setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
    bool chosenHere = false;
    if (options.headless) {
        // Must be set before the video subsystem starts; an explicit choice by the caller's
        // environment (e.g. x11 under Xvfb) is kept.
        const char* driver = SDL_getenv("SDL_VIDEODRIVER");
        chosenHere = driver == nullptr || *driver == '\0';
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    }
    std::unique_ptr<RenderSurface> surface = Open(options, error);
    const char* display = SDL_getenv("DISPLAY");
    if (!surface && chosenHere && display != nullptr && *display != '\0') {
        // No software EGL here: fall back to a hidden window on the X display (Xvfb in CI).
        const std::string offscreenError = error;
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        surface = Open(options, error);
        if (!surface) {
            error = offscreenError + "; then on the X display: " + error;
        }
    }
    return surface;
}

std::unique_ptr<RenderSurface> RenderSurface::Open(const SurfaceOptions& options,
                                                   std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // Made only after the subsystem has started, because the destructor quits it unconditionally.
    // From here on, each early return gives it back through the surface.
    std::unique_ptr<RenderSurface> surface(new RenderSurface());
    surface->headless = options.headless;

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (options.headless || !options.visible) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    if (options.resizable && !options.headless) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.highDpi) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    }
    std::string failures;
    // The window is remade for each kind because its pixel format and GL attributes are fixed when
    // it is created.
    for (const ContextKind* kind : {&kCore, &kEs}) {
        if (options.forceGles && kind == &kCore) {
            continue;
        }
        SetAttributes(*kind);
        SDL_Window* window =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
        if (window == nullptr) {
            failures += std::string(kind->name) + ": window: " + SDL_GetError() + "; ";
            continue;
        }
        SDL_GLContext context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            // The error is copied before the window is destroyed, as further SDL calls may replace
            // it.
            failures += std::string(kind->name) + ": context: " + SDL_GetError() + "; ";
            SDL_DestroyWindow(window);
            continue;
        }
        surface->window = window;
        surface->context = context;
        surface->gles = kind == &kEs;
        break;
    }
    // Both attempts are reported together, for example "OpenGL 3.3 core: context: ...; OpenGL ES
    // 3.0: window: ...; ", followed by the driver's name.
    if (surface->window == nullptr) {
        error = "cannot create an OpenGL context (" + failures + "video driver " +
                (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") + ")";
        return nullptr;  // the destructor gives the video subsystem back
    }
    SDL_GL_MakeCurrent(surface->window, surface->context);
    // Headless surfaces swap without waiting for a display refresh, whatever vsync says.
    SDL_GL_SetSwapInterval(options.vsync && !options.headless ? 1 : 0);
    // GlString needs the context made current just above.
    surface->description = std::string(surface->gles ? kEs.name : kCore.name) + " (" +
                           GlString(GL_VERSION) + ", " + GlString(GL_RENDERER) + ")";
    return surface;
}

RenderSurface::~RenderSurface() {
    // The context goes before its window, and both before the subsystem. Either pointer is null
    // when Open gave up early.
    if (context != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 RenderSurface::WindowSize() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {w, h};
}

glm::ivec2 RenderSurface::DrawableSize() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {w, h};
}

void RenderSurface::MakeCurrent() {
    SDL_GL_MakeCurrent(window, static_cast<SDL_GLContext>(context));
}

void RenderSurface::Present() {
    SDL_GL_SwapWindow(window);
}

void RenderSurface::SetFullscreen(bool on) {
    if (headless || on == fullscreen) {
        return;
    }
    // The desktop mode keeps the display's resolution, and 0 returns to a window. The flag changes
    // only on success, so a failed switch can be asked for again.
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen = on;
    }
}

void RenderSurface::SetVisible(bool on) {
    // A headless window must stay hidden, so requests to show it are ignored.
    if (headless) {
        return;
    }
    if (on) {
        SDL_ShowWindow(window);
    } else {
        SDL_HideWindow(window);
    }
}

}  // namespace eng

#pragma once
#include <glm/vec2.hpp>

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

// How to open the drawing surface.
struct SurfaceOptions {
    std::string title = "QuayForge";
    int width = 540;  // window size in screen coordinates
    int height = 960;
    // No window on any display: SDL's offscreen video driver with Mesa's software EGL, so no X
    // server is needed. Where that cannot make a context and an X display is set (Xvfb:
    // `xvfb-run -a <program>`), a hidden X window is used instead; the pictures are the same,
    // as the renderer draws into its own framebuffer either way.
    bool headless = false;
    bool visible = true;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    // Skip the desktop core context and ask for OpenGL ES 3.0 at once: what phones and the web
    // get, so the shared shader subset can be tried on a desktop.
    bool forceGles = false;
};

// An SDL window with an OpenGL 3.3 core context, or OpenGL ES 3.0 when no core context can be
// made; current on the creating thread. Owns SDL's video subsystem for its lifetime.
class RenderSurface {
public:
    // Null with the reason in `error` when no window or context can be created.
    static std::unique_ptr<RenderSurface> Create(const SurfaceOptions& options, std::string& error);
    ~RenderSurface();
    RenderSurface(const RenderSurface&) = delete;
    RenderSurface& operator=(const RenderSurface&) = delete;

    SDL_Window* Window() const { return window; }
    // Window size in screen coordinates (what the mouse reports).
    glm::ivec2 WindowSize() const;
    // Size in pixels of what is drawn; larger than the window size on high-DPI screens.
    glm::ivec2 DrawableSize() const;
    bool IsGles() const { return gles; }
    bool IsHeadless() const { return headless; }
    // "OpenGL 3.3 core" style summary with the driver's version and renderer strings.
    const std::string& Description() const { return description; }

    void MakeCurrent();
    // Shows the drawn frame (a no-op offscreen apart from the buffer swap).
    void Present();
    void SetFullscreen(bool on);
    bool IsFullscreen() const { return fullscreen; }
    void SetVisible(bool on);

private:
    RenderSurface() = default;
    // One attempt with the current video driver.
    static std::unique_ptr<RenderSurface> Open(const SurfaceOptions& options, std::string& error);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool gles = false;
    bool headless = false;
    bool fullscreen = false;
    std::string description;
};

}  // namespace eng

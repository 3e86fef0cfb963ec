#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/RgbaImage.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace eng {

class FontAtlas;

// Settings fixed when the renderer starts.
struct RendererOptions {
    // Folder with the text and icon fonts; empty means the game's own assets/fonts.
    std::string fontDir;
    // Multisampling of the world (0 turns it off); the UI antialiases its own edges.
    int msaaSamples = 4;
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshUploads = 0;
};

// Draws a DrawList with OpenGL 3.3 core or OpenGL ES 3.0 (whichever context is current): the
// flat-shaded world under a sun, soft shadows, particles, then the UI over it. The picture
// depends on the list and the size only, so the same list gives the same pixels every time, in
// the window and in a screenshot alike.
class Renderer {
public:
    Renderer();
    // Safe without a context when Init never ran; after Init, needs that context current.
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context (a RenderSurface); builds the shaders and the font atlas.
    // False with the reason in `error` when that fails.
    bool Init(const RendererOptions& options, std::string& error);
    // Draws a frame of `size` pixels (the surface's drawable size) into the window's framebuffer.
    void Draw(const DrawList& list, glm::ivec2 size);
    // Draws a frame offscreen and reads it back, top row first (screenshots, tests).
    RgbaImage DrawToImage(const DrawList& list, glm::ivec2 size);
    const RenderStats& Stats() const;
    // The glyph metrics the UI pass lays text out with (to measure text).
    const FontAtlas& Fonts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng

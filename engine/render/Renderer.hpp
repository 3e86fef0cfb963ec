#pragma once
#include "engine/gfx/DrawList.hpp"
#include "engine/gfx/RgbaImage.hpp"

#include <glm/vec2.hpp>

#include <memory>
#include <string>

namespace eng {

class FontAtlas;

// How the world's edges are smoothed; the UI antialiases its own edges in its shader.
enum class Antialiasing {
    // Multisampling where a GPU does it, smoothing where it cannot or where the pixels are the
    // processor's own work (a software renderer pays for every sample).
    Automatic,
    Multisample,
    // One pass over the finished world picture that softens its stair-stepped edges.
    Smooth,
    None,
};

// Settings fixed when the renderer starts.
struct RendererOptions {
    // Folder with the text and icon fonts; empty means the game's own assets/fonts.
    std::string fontDir;
    Antialiasing antialiasing = Antialiasing::Automatic;
    // Samples a pixel when multisampling (held to what the driver allows).
    int msaaSamples = 4;
    // The device's own name for its GPU where the context hides it (a browser's WebGL reports
    // a generic name); empty: the context's renderer string decides.
    std::string deviceName;
};

// What the last frame cost.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshUploads = 0;
    int culledMeshes = 0;        // wholly outside the view
    glm::ivec2 worldSize{0, 0};  // pixels the world was drawn at
    int hiddenRows = 0;          // rows under opaque UI edge to edge, where no world is drawn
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
    // The antialiasing in use (Automatic resolved at Init).
    Antialiasing AntialiasingInUse() const;
    // Draws the world at this fraction of the frame's size in each direction (0.25 to 1),
    // scaled up to it, while the UI keeps every pixel: the platform lowers it when frames run
    // long, where the drawn pixels are what a frame costs.
    void SetWorldScale(float scale);
    float WorldScale() const;
    // Whether a smaller world is cheaper here: on a GPU it saves fill; on a software renderer
    // the pass that scales it up costs more than the pixels it saves.
    bool ScalingPays() const;
    // "multisampling x4", "smoothing", "none": for the log.
    static std::string Describe(Antialiasing mode, int samples);
    // Whether a GPU of this name draws on the processor (llvmpipe, SwiftShader and the like).
    static bool IsSoftware(const std::string& deviceName);
    // The glyph metrics the UI pass lays text out with (to measure text).
    const FontAtlas& Fonts() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng

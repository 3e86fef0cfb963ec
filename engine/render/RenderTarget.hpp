#pragma once
#include "engine/gfx/RgbaImage.hpp"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace eng {

// The renderer's own framebuffer: multisampled colour and depth, resolved into a plain colour
// buffer that is read back for screenshots or copied to the window, so both show the same pixels.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; false if incomplete.
    bool Ensure(glm::ivec2 size, int samples);
    // Binds the multisampled buffer for drawing.
    void BindForDrawing() const;
    // Resolves the samples into the plain colour buffer.
    void Resolve() const;
    // Copies the resolved picture into framebuffer 0 (the window).
    void CopyToWindow() const;
    // The resolved picture, top row first.
    RgbaImage Read() const;
    glm::ivec2 Size() const { return size; }

private:
    void Release();

    glm::ivec2 size{0, 0};
    int samples = 0;
    GLuint msFramebuffer = 0;
    GLuint msColor = 0;
    GLuint msDepth = 0;
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;
};

}  // namespace eng

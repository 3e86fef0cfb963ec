#pragma once
#include "engine/gfx/RgbaImage.hpp"

#include <glm/vec2.hpp>
#include "engine/render/GlApi.hpp"

namespace eng {

// One of the renderer's own framebuffers: a colour and a depth buffer, multisampled or plain,
// made on first use and remade when the size, sample count or kind changes. A textured target
// keeps its colour in a texture that a later pass samples (with linear filtering).
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes (the count is held to what
    // the driver allows); false if the framebuffer is incomplete.
    bool Ensure(glm::ivec2 size, int samples, bool textured = false);
    // Binds it for drawing, the viewport over all of it.
    void Bind() const;
    // Copies the colour into framebuffer `target` of the same size, resolving the samples.
    void BlitColorTo(GLuint target) const;
    // The picture of a plain (not multisampled) target, top row first.
    RgbaImage Read() const;
    GLuint Framebuffer() const { return framebuffer; }
    // The colour texture of a textured target (0 otherwise).
    GLuint Texture() const { return texture; }
    glm::ivec2 Size() const { return size; }

private:
    void Release();

    glm::ivec2 size{0, 0};
    int samples = 0;
    bool textured = false;
    GLuint framebuffer = 0;
    GLuint texture = 0;
    GLuint color = 0;
    GLuint depth = 0;
};

}  // namespace eng

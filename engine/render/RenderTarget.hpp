#pragma once
#include "engine/gfx/RgbaImage.hpp"

#include "engine/render/GlApi.hpp"
#include <glm/vec2.hpp>

namespace eng {

// One of the renderer's own framebuffers: a colour and a depth renderbuffer, multisampled or
// plain, made on first use and remade when the size or sample count changes.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes (the count is held to what
    // the driver allows); false if the framebuffer is incomplete.
    bool Ensure(glm::ivec2 size, int samples);
    // Binds it for drawing, the viewport over all of it.
    void Bind() const;
    // Copies the colour into framebuffer `target` of the same size, resolving the samples.
    void BlitColorTo(GLuint target) const;
    // The picture of a plain (not multisampled) target, top row first.
    RgbaImage Read() const;
    GLuint Framebuffer() const { return framebuffer; }
    glm::ivec2 Size() const { return size; }

private:
    void Release();

    glm::ivec2 size{0, 0};
    int samples = 0;
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
};

}  // namespace eng

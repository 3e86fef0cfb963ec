/*
 * Keeps one offscreen framebuffer whose buffers are rebuilt only when a request differs from what
 * is held. Ensure has to succeed before Bind, BlitColorTo or Read have anything to work on, and
 * Release serves the destructor, each rebuild and a failed build alike. A framebuffer name of zero
 * marks the target as empty, and all calls need the GL context current.
 */
#include "engine/render/RenderTarget.hpp"

#include <cstring>
#include <vector>

namespace eng {

RenderTarget::~RenderTarget() {
    Release();
}

void RenderTarget::Release() {
    // Nothing was made (a renderer that never started): no GL call, as no context may exist.
    if (framebuffer == 0 && color == 0 && depth == 0 && texture == 0) {
        return;
    }
    // Either color or texture is zero here, since a target has just one of them; GL ignores zero
    // names on deletion.
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(1, &texture);
    framebuffer = color = depth = texture = 0;
    size = {0, 0};
}

// The request is normalised before it is compared, so asking for 8 samples where the driver allows
// 4 matches the stored 4 on the next call instead of rebuilding every frame.
bool RenderTarget::Ensure(glm::ivec2 wanted, int wantedSamples, bool wantedTexture) {
    if (wantedSamples > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        wantedSamples = wantedSamples > maxSamples ? maxSamples : wantedSamples;
    }
    wantedSamples = wantedSamples < 0 || wantedTexture ? 0 : wantedSamples;
    if (wanted == size && wantedSamples == samples && wantedTexture == textured &&
        framebuffer != 0) {
        return true;
    }
    // Must come before the new values are stored, as it resets the size to zero.
    Release();
    size = wanted;
    samples = wantedSamples;
    textured = wantedTexture;

    if (textured) {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
    } else {
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        // Zero samples gives ordinary single-sample storage, so plain and multisampled targets
        // share this call.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    }
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x,
                                     size.y);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (textured) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    } else {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    }
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The default framebuffer is left bound, so a caller must call Bind before drawing here.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (!complete) {
        // Zeroes the framebuffer name, so the next Ensure tries again rather than reporting a
        // match.
        Release();
    }
    return complete;
}

void RenderTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
}

void RenderTarget::BlitColorTo(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Source and destination rectangles are identical because a multisample resolve cannot scale.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Leaves the target bound for both reading and drawing; the viewport is untouched.
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

RgbaImage RenderTarget::Read() const {
    RgbaImage image;
    image.width = size.x;
    image.height = size.y;
    const size_t row = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first: with a height of 4, output row 0 comes from row 3.
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(&image.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(size.y - 1 - y) * row], row);
    }
    return image;
}

}  // namespace eng

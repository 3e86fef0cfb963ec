#include "engine/render/Renderer.hpp"

#include "engine/render/FontAtlas.hpp"
#include "engine/render/GlProgram.hpp"
#include "engine/render/GpuMeshCache.hpp"
#include "engine/render/RenderTarget.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/UiBatcher.hpp"
#include "engine/render/WorldBatcher.hpp"

#include <glm/common.hpp>
#include <glm/gtc/type_ptr.hpp>
#include "engine/render/GlApi.hpp"

#include <array>
#include <cctype>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#ifndef QF_ASSET_DIR
// Fallback when the build defines no folder: a relative path, so the fonts are then looked up from
// the process's working directory.
#define QF_ASSET_DIR "assets"
#endif

namespace eng {

namespace {

// Both constants count calls of Render, not time. Sweep runs when the counter is a multiple of
// 120, so at frames 120, 240 and so on.
constexpr long long kSweepEvery = 120;  // frames between looks for unused meshes
constexpr long long kMaxIdleFrames = 600;

// With a buffer bound, GL reads the pointer arguments of its attribute and draw calls as byte
// offsets into that buffer, so the number is passed in pointer form and is not an address.
void* Offset(size_t bytes) {
    return reinterpret_cast<void*>(bytes);
}

// One vertex attribute: components, their type, whether integers read as 0..1, byte offset.
struct Attribute {
    GLint size;
    GLenum type;
    GLboolean normalized;
    size_t offset;
};

// Turns on attributes 0, 1, ... of the bound vertex array, one per entry, over the bound array
// buffer at `stride` bytes a vertex.
void EnableAttributes(GLsizei stride, std::initializer_list<Attribute> attributes) {
    // The position in the list is the shader location, so the entries must stand in the order of
    // the `layout(location = n)` lines of the vertex shader.
    GLuint index = 0;
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(index);
        // This call stores the buffer bound to GL_ARRAY_BUFFER in the vertex array, which is why
        // the stream must be bound before EnableAttributes is called.
        glVertexAttribPointer(index, a.size, a.type, a.normalized, stride, Offset(a.offset));
        ++index;
    }
}

// A growing buffer that is refilled every frame.
struct StreamBuffer {
    GLuint id = 0;
    // Bytes of storage last allocated, which may be more than the current frame fills.
    size_t capacity = 0;

    // Replaces the storage but keeps the buffer's name, so vertex arrays that point at it stay
    // valid however much it grows. The buffer is left bound to `target`.
    void Upload(GLenum target, const void* data, size_t bytes) {
        glBindBuffer(target, id);
        if (bytes > capacity) {
            // Half as much again is reserved, so slow growth does not change the size each frame:
            // 1000 bytes reserve 1500, and a later 1400 still fit.
            capacity = bytes * 3 / 2;
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        } else {
            // Orphan the old contents so the driver need not wait for the last frame's draws.
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        // An empty frame uploads nothing and leaves the contents undefined, so the draw methods
        // must skip empty batches.
        if (bytes > 0) {
            glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
        }
    }
};

}  // namespace

struct Renderer::Impl {
    bool hasContext = false;  // Init ran, so GL objects may exist to be deleted
    bool ready = false;       // Init succeeded
    bool gles = false;
    Antialiasing antialiasing = Antialiasing::Multisample;
    int samples = 4;  // when multisampling
    float worldScale = 1.0f;
    bool software = false;  // the pixels are drawn by the processor
    bool windowHasDepth = false;
    enum class WindowResolve { Untried, Direct, ThroughPicture };
    WindowResolve windowResolve = WindowResolve::Untried;
    bool canInvalidate = false;  // glInvalidateFramebuffer: OpenGL ES 3.0 or 4.3
    GlProgram meshProgram;
    GlProgram spriteProgram;
    // UI shader variants by features (ShaderLibrary::UiFeature), built when first needed;
    // the one with every feature is built at start and stands in for any that fails.
    struct UiVariant {
        GlProgram program;
        GLint screenSize = -1;
        glm::ivec2 screenSet{0};  // the size its uniform holds
    };
    std::array<std::unique_ptr<UiVariant>, ShaderLibrary::kUiAll + 1> uiPrograms;
    GlProgram composeProgram;
    GlProgram smoothProgram;
    GLuint emptyVao = 0;  // the compose pass reads no attributes, but a core context wants one
    GpuMeshCache meshes;
    RenderTarget multisampled;  // the world's samples
    RenderTarget picture;       // a plain picture: screenshots, and the resolve step on OpenGL ES
    RenderTarget worldPicture;  // the world as a texture, for a pass that scales or smooths it
    FontAtlas fonts;
    WorldBatcher world;
    // Built from `fonts`, so it must stay declared after it: members are constructed in the order
    // of declaration.
    UiBatcher ui{fonts};
    RenderStats stats;
    // Goes up by one in each Render call; mesh lookups and Sweep are given this same counter.
    long long frame = 0;

    StreamBuffer instanceStream;
    StreamBuffer spriteStream;
    StreamBuffer uiStream;
    GLuint spriteVao = 0;
    GLuint uiVao = 0;
    GLuint quadIndices = 0;  // 0 1 2 0 2 3 for every quad of the streams
    // Counted in quads, not in indices or bytes.
    size_t quadIndexCapacity = 0;
    GLuint atlasTexture = 0;

    ~Impl();
    bool Init(const RendererOptions& options, std::string& error);
    void CreateStreams();
    void EnsureQuadIndices(size_t quads);
    // Draws the frame into the window's framebuffer or into `picture`; false when it cannot.
    bool Render(const DrawList& list, glm::ivec2 size, bool toWindow);
    void DrawWorld(const DrawList& list, size_t shadowQuads, size_t particleQuads);
    // Copies what `from` holds into the frame's output, resolving samples.
    void CopyToOutput(const RenderTarget& from, GLuint output, bool toWindow);
    // `opaque`: back faces of closed meshes can be skipped, as nothing shows through them.
    void DrawMeshRuns(const std::vector<MeshRun>& runs, bool opaque);
    void DrawSprites(const DrawList& list, size_t firstQuad, size_t quads);
    void DrawUi(glm::ivec2 size);
    // The UI variant for `features`, built on first use; null when it does not build.
    UiVariant* UiProgram(unsigned features, std::string& error);
    // Draws the world picture over the whole output, scaled and (when smoothing) smoothed.
    void Compose(GLuint output, glm::ivec2 size);
};

Renderer::Impl::~Impl() {
    // A renderer that never started made nothing, and may have no context to call.
    if (!hasContext) {
        return;
    }
    GLuint buffers[] = {instanceStream.id, spriteStream.id, uiStream.id, quadIndices};
    glDeleteBuffers(4, buffers);
    glDeleteVertexArrays(1, &spriteVao);
    glDeleteVertexArrays(1, &uiVao);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteTextures(1, &atlasTexture);
}

bool Renderer::Impl::Init(const RendererOptions& options, std::string& error) {
    if (ready) {
        return true;
    }
    hasContext = true;
    gles = !gl::IsDesktop();
    samples = options.msaaSamples;
    antialiasing = options.antialiasing;
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    software = IsSoftware(!options.deviceName.empty() ? options.deviceName
                                                      : std::string(name ? name : ""));
    if (antialiasing == Antialiasing::Automatic) {
        // Measured on llvmpipe at 540 x 960: the yard's frame costs 7.6 ms of processor time
        // without antialiasing, 21 ms with four samples and 11 ms with the smoothing pass
        // (its five unfiltered reads a pixel; filtered reads cost three times as much). A GPU
        // multisamples for almost nothing, and smooths where it cannot.
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        antialiasing = software          ? Antialiasing::Smooth
                       : maxSamples >= 2 ? Antialiasing::Multisample
                                         : Antialiasing::Smooth;
    }
    if (antialiasing == Antialiasing::Multisample && samples <= 0) {
        antialiasing = Antialiasing::None;
    }
    // Drawing the world straight into the window needs its depth buffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint depthBits = 0;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
    windowHasDepth = depthBits > 0;
    windowResolve = gles ? WindowResolve::ThroughPicture : WindowResolve::Untried;
    canInvalidate = gles || gl::Version() >= 43 || gl::HasExtension("GL_ARB_invalidate_subdata");
    if (!meshProgram.Build("mesh", ShaderLibrary::MeshVertex(), ShaderLibrary::MeshFragment(), gles,
                           error) ||
        !spriteProgram.Build("sprite", ShaderLibrary::SpriteVertex(),
                             ShaderLibrary::SpriteFragment(), gles, error) ||
        !UiProgram(ShaderLibrary::kUiAll, error) ||
        !composeProgram.Build("compose", ShaderLibrary::ComposeVertex(),
                              ShaderLibrary::ComposeFragment(), gles, error) ||
        !smoothProgram.Build("smooth", ShaderLibrary::ComposeVertex(),
                             ShaderLibrary::SmoothFragment(), gles, error)) {
        return false;
    }
    const std::string dir =
        options.fontDir.empty() ? std::string(QF_ASSET_DIR) + "/fonts" : options.fontDir;
    if (!fonts.Load(dir + "/QfRounded-Bold.ttf", dir + "/QfIcons.ttf", error)) {
        return false;
    }
    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts.Width(), fonts.Height(), 0, GL_RED,
                 GL_UNSIGNED_BYTE, fonts.Pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    CreateStreams();
    ready = true;
    return true;
}

void Renderer::Impl::CreateStreams() {
    glGenBuffers(1, &instanceStream.id);
    glGenBuffers(1, &spriteStream.id);
    glGenBuffers(1, &uiStream.id);
    glGenBuffers(1, &quadIndices);

    glGenVertexArrays(1, &spriteVao);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteStream.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    EnableAttributes(static_cast<GLsizei>(sizeof(SpriteVertex)),
                     {{3, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, position)},
                      {2, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, uv)},
                      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SpriteVertex, color)},
                      {1, GL_FLOAT, GL_FALSE, offsetof(SpriteVertex, shape)}});

    glGenVertexArrays(1, &uiVao);
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiStream.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    EnableAttributes(static_cast<GLsizei>(sizeof(UiVertex)),
                     {{2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position)},
                      {2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, atlasUv)},
                      {2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, rectUv)},
                      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color)},
                      {4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, outlineColor)},
                      {4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape)},
                      {4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fill)},
                      {4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip)}});
    glGenVertexArrays(1, &emptyVao);
    glBindVertexArray(0);
}

// Grows the shared index buffer to cover at least `quads` quads and never shrinks it. The pattern
// does not depend on the frame, so it is rewritten only on growth.
void Renderer::Impl::EnsureQuadIndices(size_t quads) {
    if (quads <= quadIndexCapacity) {
        return;
    }
    // A first request for 10 quads makes 1024, and a later one for 2000 makes 3000.
    quadIndexCapacity = quads < 1024 ? 1024 : quads * 3 / 2;
    std::vector<uint32_t> indices(quadIndexCapacity * 6);
    for (size_t q = 0; q < quadIndexCapacity; ++q) {
        // Four vertices a quad: quad 2 starts at vertex 8 and gets 8 9 10 8 10 11.
        const auto v = static_cast<uint32_t>(q * 4);
        const uint32_t quad[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glBindVertexArray(spriteVao);  // the element binding is VAO state: bind it through both
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
    // The buffer keeps its name, so the UI's vertex array sees the new indices too.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawMeshRuns(const std::vector<MeshRun>& runs, bool opaque) {
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (const MeshRun& run : runs) {
        const GpuMeshCache::Entry& entry = meshes.Get(*run.mesh, frame);
        if (entry.indexCount == 0) {
            continue;
        }
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceStream.id);
        const size_t base = static_cast<size_t>(run.firstInstance) * sizeof(MeshInstance);
        for (GLuint c = 0; c < 4; ++c) {
            glVertexAttribPointer(
                3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                Offset(base + offsetof(MeshInstance, model) + c * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal0)));
        glVertexAttribPointer(8, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal1)));
        glVertexAttribPointer(9, 3, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, normal2)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(MeshInstance, tint)));
        glFrontFace(run.mirrored != world.viewMirrored ? GL_CW : GL_CCW);
        // Culling halves the faces a software rasteriser sets up and the depth tests it runs:
        // the whole mesh when it asks for it, else the stretches of closed pieces of an opaque
        // draw, in the mesh's own order so that ties in depth resolve as before.
        const GpuMeshCache::IndexRange whole{0, entry.indexCount, run.mesh->cullBackFaces};
        const bool byRange = opaque && !run.mesh->cullBackFaces && !entry.ranges.empty();
        const GpuMeshCache::IndexRange* range = byRange ? entry.ranges.data() : &whole;
        const size_t ranges = byRange ? entry.ranges.size() : 1;
        for (size_t r = 0; r < ranges; ++r, ++range) {
            if (range->cull) {
                glEnable(GL_CULL_FACE);
            } else {
                glDisable(GL_CULL_FACE);
            }
            glDrawElementsInstanced(GL_TRIANGLES, range->count, GL_UNSIGNED_INT,
                                    Offset(static_cast<size_t>(range->first) * sizeof(uint32_t)),
                                    static_cast<GLsizei>(run.instanceCount));
            ++stats.drawCalls;
        }
        stats.triangles += entry.indexCount / 3 * static_cast<int>(run.instanceCount);
    }
}

// Draws a range of the joined sprite stream, counted in quads, so shadows and particles can be
// drawn apart with see-through meshes between them.
void Renderer::Impl::DrawSprites(const DrawList& list, size_t firstQuad, size_t quads) {
    if (quads == 0) {
        return;
    }
    // The mesh run before may have left culling on, and sprites are drawn whichever way they face.
    glDisable(GL_CULL_FACE);
    spriteProgram.Use();
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(spriteProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glBindVertexArray(spriteVao);
    // The start is a byte offset into the indices: firstQuad 3 gives 3 * 6 * 4 = 72, where the
    // indices begin at vertex 12.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                   Offset(firstQuad * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(quads * 2);
}

Renderer::Impl::UiVariant* Renderer::Impl::UiProgram(unsigned features, std::string& error) {
    std::unique_ptr<UiVariant>& slot = uiPrograms[features];
    if (slot == nullptr) {
        auto variant = std::make_unique<UiVariant>();
        if (!variant->program.Build("ui", ShaderLibrary::UiVertex(),
                                    ShaderLibrary::UiFragment(features), gles, error)) {
            return features == ShaderLibrary::kUiAll ? nullptr
                                                     : uiPrograms[ShaderLibrary::kUiAll].get();
        }
        // Uniforms stay with their program: those that never change are set once.
        variant->program.Use();
        glUniform1f(variant->program.Uniform("uAtlasEdge"), FontAtlas::EdgeValue());
        glUniform1i(variant->program.Uniform("uAtlas"), 0);
        variant->screenSize = variant->program.Uniform("uScreenSize");
        slot = std::move(variant);
    }
    return slot.get();
}

void Renderer::Impl::DrawUi(glm::ivec2 size) {
    if (ui.vertices.empty()) {
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glBindVertexArray(uiVao);
    std::string error;
    const UiVariant* current = nullptr;
    for (const UiRun& run : ui.runs) {
        UiVariant* variant = UiProgram(run.features, error);
        if (variant != current) {
            current = variant;
            variant->program.Use();
            if (variant->screenSet != size) {
                variant->screenSet = size;
                glUniform2f(variant->screenSize, static_cast<float>(size.x),
                            static_cast<float>(size.y));
            }
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       Offset(size_t{run.firstQuad} * 6 * sizeof(uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(run.quads * 2);
    }
}

void Renderer::Impl::CopyToOutput(const RenderTarget& from, GLuint output, bool toWindow) {
    // True only for samples going to the window. Offscreen output is `picture`, one of the
    // renderer's own targets, and is resolved into directly.
    const bool resolveHere = toWindow && &from == &multisampled;
    if (resolveHere && windowResolve == WindowResolve::Untried) {
        // Resolving straight into the window saves a copy, but OpenGL ES (and some desktop
        // drivers) resolve only between framebuffers of one format, and the window's format is
        // the driver's: try once, and go through a plain target of our own if it is refused.
        for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
        }
        // The loop above has drained older errors, with a limit so that it must end, so an error
        // read now belongs to this blit. If it is refused, the code below takes the other route
        // within the same frame.
        from.BlitColorTo(output);
        windowResolve =
            glGetError() == GL_NO_ERROR ? WindowResolve::Direct : WindowResolve::ThroughPicture;
        if (windowResolve == WindowResolve::Direct) {
            glViewport(0, 0, from.Size().x, from.Size().y);
            return;
        }
    }
    if (resolveHere && windowResolve == WindowResolve::ThroughPicture) {
        // `picture` is free for this step: it serves as the output only when the frame is not for
        // the window.
        if (picture.Ensure(from.Size(), 0)) {
            // The first blit resolves the samples between two of the renderer's own targets; the
            // second is a plain copy into the window.
            from.BlitColorTo(picture.Framebuffer());
            picture.BlitColorTo(output);
        }
    } else {
        from.BlitColorTo(output);
    }
    // The UI comes next and covers the whole output, so the viewport is set to its full size.
    glViewport(0, 0, from.Size().x, from.Size().y);
}

void Renderer::Impl::Compose(GLuint output, glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, output);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Smoothing reads whole pixels; a scaled-up world is softened by the filtered scaling.
    const bool smooth = antialiasing == Antialiasing::Smooth && worldPicture.Size() == size;
    const GlProgram& program = smooth ? smoothProgram : composeProgram;
    program.Use();
    glUniform1i(program.Uniform("uPicture"), 0);
    if (smooth) {
        glUniform2f(program.Uniform("uTexel"), 1.0f / static_cast<float>(worldPicture.Size().x),
                    1.0f / static_cast<float>(worldPicture.Size().y));
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, worldPicture.Texture());
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    if (canInvalidate) {
        // The world's depth is spent: a tiling GPU need not write it to memory.
        glBindFramebuffer(GL_FRAMEBUFFER, worldPicture.Framebuffer());
        const GLenum spent[1] = {GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, spent);
        glBindFramebuffer(GL_FRAMEBUFFER, output);
    }
}

void Renderer::Impl::DrawWorld(const DrawList& list, size_t shadowQuads, size_t particleQuads) {
    // Opaque world.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    meshProgram.Use();
    const glm::mat4 viewProjection = list.projection * list.view;
    glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniform3fv(meshProgram.Uniform("uSunDirection"), 1, glm::value_ptr(list.light.sunDirection));
    glUniform3fv(meshProgram.Uniform("uSunColor"), 1, glm::value_ptr(list.light.sunColor));
    glUniform3fv(meshProgram.Uniform("uSkyAmbient"), 1, glm::value_ptr(list.light.skyAmbient));
    glUniform3fv(meshProgram.Uniform("uGroundAmbient"), 1,
                 glm::value_ptr(list.light.groundAmbient));
    glUniform1f(meshProgram.Uniform("uSunWrap"), list.light.sunWrap);
    DrawMeshRuns(world.opaqueRuns, /*opaque=*/true);

    // Blended world: shadows on the ground, see-through meshes, particles.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    DrawSprites(list, 0, shadowQuads);
    if (!world.transparentRuns.empty()) {
        meshProgram.Use();
        DrawMeshRuns(world.transparentRuns, /*opaque=*/false);
    }
    DrawSprites(list, shadowQuads, particleQuads);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

bool Renderer::Impl::Render(const DrawList& list, glm::ivec2 size, bool toWindow) {
    ++frame;
    stats = RenderStats();
    meshes.ResetUploadCount();
    if (!ready || size.x <= 0 || size.y <= 0) {
        return false;
    }
    GLuint output = 0;
    if (!toWindow) {
        if (!picture.Ensure(size, 0)) {
            return false;
        }
        output = picture.Framebuffer();
    }
    world.Build(list);
    ui.Build(list, glm::vec2(size));
    const bool hasWorld = !world.instances.empty() || !world.shadowVertices.empty() ||
                          !world.particleVertices.empty();

    // Only the world is multisampled or smoothed: the UI's panels and glyphs antialias their
    // own edges in the shader, so it is drawn over the finished world at one sample a pixel
    // and at the output's full size, and a frame without a world (the loading screen) needs
    // no samples and no copy at all.
    glm::ivec2 worldSize = size;
    if (worldScale < 1.0f) {
        worldSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * worldScale)), glm::ivec2(1));
    }
    const bool multisample = hasWorld && antialiasing == Antialiasing::Multisample;
    // Smoothing and scaling read the world back as a texture in a pass of their own.
    const bool composed = hasWorld && (antialiasing == Antialiasing::Smooth || worldSize != size);
    const RenderTarget* worldTarget = nullptr;
    if (multisample && multisampled.Ensure(worldSize, samples)) {
        worldTarget = &multisampled;
    } else if (composed && worldPicture.Ensure(worldSize, 0, /*textured=*/true)) {
        worldTarget = &worldPicture;
    } else if (hasWorld && toWindow && !windowHasDepth && picture.Ensure(size, 0)) {
        worldTarget = &picture;
    }
    const bool composing =
        composed && worldTarget != nullptr &&
        (worldTarget == &worldPicture || worldPicture.Ensure(worldSize, 0, /*textured=*/true));
    stats.worldSize = hasWorld ? (worldTarget ? worldTarget->Size() : size) : glm::ivec2(0);
    stats.culledMeshes = world.culled;
    if (worldTarget != nullptr) {
        worldTarget->Bind();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, output);
        glViewport(0, 0, size.x, size.y);
    }
    // Rows the UI hides edge to edge (a menu bar) need no world. The world is drawn two rows
    // into them and composed one (a panel's edge row may let a trace through, and smoothing
    // reads a pixel across); the UI's opaque pixels replace whatever the rest holds.
    const bool trim = hasWorld && worldSize == size;
    const int hiddenTop = trim ? ui.opaqueTop : 0;
    const int hiddenBottom = trim ? ui.opaqueBottom : size.y;
    const bool trimmed = hiddenTop > 0 || hiddenBottom < size.y;
    stats.hiddenRows = std::max(std::min(hiddenBottom, size.y) - std::max(hiddenTop, 0), 0);
    stats.hiddenRows = trimmed ? size.y - stats.hiddenRows : 0;
    auto scissorRows = [&size](int top, int bottom) {
        top = std::max(top, 0);
        bottom = std::max(std::min(bottom, size.y), top);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, size.y - bottom, size.x, bottom - top);
    };
    // The clear covers everything: a whole target clears at once, a scissored one pixel by pixel.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glCullFace(GL_BACK);
    if (trimmed) {
        scissorRows(hiddenTop - 2, hiddenBottom + 2);
    }
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Streams of the frame: mesh instances, shadow + particle quads, UI quads.
    instanceStream.Upload(GL_ARRAY_BUFFER, world.instances.data(),
                          world.instances.size() * sizeof(MeshInstance));
    const size_t shadowQuads = world.shadowVertices.size() / 4;
    const size_t particleQuads = world.particleVertices.size() / 4;
    std::vector<SpriteVertex>& sprites = world.shadowVertices;
    sprites.insert(sprites.end(), world.particleVertices.begin(), world.particleVertices.end());
    spriteStream.Upload(GL_ARRAY_BUFFER, sprites.data(), sprites.size() * sizeof(SpriteVertex));
    uiStream.Upload(GL_ARRAY_BUFFER, ui.vertices.data(), ui.vertices.size() * sizeof(UiVertex));
    EnsureQuadIndices(std::max(shadowQuads + particleQuads, ui.vertices.size() / 4));

    if (hasWorld) {
        DrawWorld(list, shadowQuads, particleQuads);
    }
    if (worldTarget == &multisampled && composing) {
        // Resolved into the picture the compose pass scales up.
        multisampled.BlitColorTo(worldPicture.Framebuffer());
    } else if (worldTarget != nullptr && !composing) {
        CopyToOutput(*worldTarget, output, toWindow);
    }
    if (worldTarget == &multisampled && canInvalidate) {
        // The samples are spent: a tiling GPU (phones) then need not write them to memory.
        glBindFramebuffer(GL_FRAMEBUFFER, multisampled.Framebuffer());
        const GLenum spent[2] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_FRAMEBUFFER, 2, spent);
        glBindFramebuffer(GL_FRAMEBUFFER, output);
    }
    if (composing) {
        if (trimmed) {
            scissorRows(hiddenTop - 1, hiddenBottom + 1);
        }
        Compose(output, size);
    }
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, size.x, size.y);

    // UI over everything.
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    DrawUi(size);

    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats.meshUploads = meshes.UploadsSinceReset();
    if (frame % kSweepEvery == 0) {
        meshes.Sweep(frame, kMaxIdleFrames);
    }
    return true;
}

Renderer::Renderer() : impl(std::make_unique<Impl>()) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
Renderer::~Renderer() = default;

bool Renderer::Init(const RendererOptions& options, std::string& error) {
    return impl->Init(options, error);
}

// The result is dropped: before a successful Init, or with a size of zero, the call draws nothing.
void Renderer::Draw(const DrawList& list, glm::ivec2 size) {
    impl->Render(list, size, /*toWindow=*/true);
}

// Render has drawn into `picture`, so that is what is read back. A refused frame gives a
// default-made image.
RgbaImage Renderer::DrawToImage(const DrawList& list, glm::ivec2 size) {
    return impl->Render(list, size, /*toWindow=*/false) ? impl->picture.Read() : RgbaImage();
}

// Refers to the live counters, which the next Draw or DrawToImage overwrites; copy them to compare
// frames.
const RenderStats& Renderer::Stats() const {
    return impl->stats;
}

Antialiasing Renderer::AntialiasingInUse() const {
    return impl->antialiasing;
}

void Renderer::SetWorldScale(float scale) {
    impl->worldScale = scale >= 1.0f ? 1.0f : (scale > 0.25f ? scale : 0.25f);
}

float Renderer::WorldScale() const {
    return impl->worldScale;
}

bool Renderer::ScalingPays() const {
    return !impl->software;
}

std::string Renderer::Describe(Antialiasing mode, int samples) {
    switch (mode) {
        case Antialiasing::Automatic:
            return "automatic";
        case Antialiasing::Multisample:
            return "multisampling x" + std::to_string(samples);
        case Antialiasing::Smooth:
            return "edge smoothing";
        case Antialiasing::None:
            break;
    }
    return "none";
}

bool Renderer::IsSoftware(const std::string& deviceName) {
    std::string name;
    for (char c : deviceName) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software", "swrast"}) {
        if (name.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

const FontAtlas& Renderer::Fonts() const {
    return impl->fonts;
}

}  // namespace eng

#include "engine/platform/FrameRenderer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"

namespace eng {

FrameRenderer::FrameRenderer(Renderer& renderer) : renderer(renderer) {}

void FrameRenderer::Build(const Engine& engine) {
    // The whole frame: camera, meshes, particles and every canvas over them.
    drawer.Draw(engine, list);
}

void FrameRenderer::Draw(const Engine& engine, glm::ivec2 size) {
    Build(engine);
    renderer.Draw(list, size);
}

RgbaImage FrameRenderer::Capture(const Engine& engine, glm::ivec2 size) {
    Build(engine);
    return renderer.DrawToImage(list, size);
}

}  // namespace eng

#include "engine/platform/FrameRenderer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Camera.hpp"

namespace eng {

FrameRenderer::FrameRenderer(Renderer& renderer) : renderer(renderer) {}

void FrameRenderer::Build(const Engine& engine) {
    list.Clear();
    if (const Camera* camera = Camera::Main(engine)) {
        list.view = camera->ViewMatrix();
        list.projection = camera->ProjectionMatrix();
        list.clearColor = camera->backgroundColor;
    }
    drawer.DrawMeshes(engine, list);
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

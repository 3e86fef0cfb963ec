/*
 * Turns a shape description into a mesh kept in one map for the life of the program, and attaches
 * meshes to objects. The string name is a mesh's whole identity, so whatever changes its geometry
 * or colour belongs in that name.
 */
#include "content/yard/YardLook.hpp"

#include "engine/gfx/Mesh.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>

#include <map>

namespace qf {

namespace {

std::map<std::string, std::shared_ptr<eng::Mesh>>& Cache() {
    static std::map<std::string, std::shared_ptr<eng::Mesh>> cache;
    return cache;
}

// Three decimals are kept, so boxes of width 1.0001 and 1.0002 get one key and one mesh.
std::string Key(const char* shape, glm::vec3 size, glm::vec3 color) {
    return fmt::format("{}:{:.3f},{:.3f},{:.3f}:{:.3f},{:.3f},{:.3f}", shape, size.x, size.y,
                       size.z, color.r, color.g, color.b);
}

}  // namespace

std::shared_ptr<eng::Mesh> YardLook::Shared(const std::string& name,
                                            const std::function<void(eng::MeshBuilder&)>& build) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) {
        return it->second;
    }
    // Reached on a miss only: for a known name `build` is not called, even if it would draw
    // something else.
    eng::MeshBuilder builder;
    build(builder);
    auto mesh = std::make_shared<eng::Mesh>(builder.Build());
    cache.emplace(name, mesh);
    return mesh;
}

std::shared_ptr<eng::Mesh> YardLook::BoxMesh(glm::vec3 size, glm::vec3 color) {
    return Shared(Key("box", size, color), [&](eng::MeshBuilder& b) {
        b.Box(glm::vec3(0.0f), size, glm::vec4(color, 1.0f));
    });
}

void YardLook::Show(eng::GameObject* object, std::shared_ptr<eng::Mesh> mesh, int layer) {
    auto* renderer = object->GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        renderer = object->AddComponent<eng::MeshRenderer>();
    }
    renderer->mesh = std::move(mesh);
    renderer->layer = layer;
}

void YardLook::Box(eng::GameObject* object, glm::vec3 size, glm::vec3 color) {
    Show(object, BoxMesh(size, color));
}

// Needs the mesh shown first, since without a renderer nothing is marked.
void YardLook::Shadow(eng::GameObject* object) {
    std::vector<eng::MeshRenderer*> renderers;
    object->GetComponentsInChildren<eng::MeshRenderer>(renderers, true);
    if (!renderers.empty()) {
        renderers.front()->castShadow = true;
    }
}

}  // namespace qf

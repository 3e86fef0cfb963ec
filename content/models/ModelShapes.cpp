/*
 * Turns a shape's parameters into a text key, looks it up in one map kept for the whole program,
 * and builds the mesh on a miss. The four solids differ in key prefix and builder call and leave
 * the caching to Shared, which other models call directly with keys of their own. Show then hangs
 * a mesh on an object.
 */
#include "content/models/ModelShapes.hpp"

#include "engine/gfx/MeshBuilder.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/scene/GameObject.hpp"

#include <fmt/format.h>

#include <unordered_map>

namespace qf {

namespace {

// fmt prints a float so that it reads back as the same value, so colours that differ even slightly
// get different keys.
std::string ColorKey(glm::vec4 c) {
    return fmt::format("{},{},{},{}", c.r, c.g, c.b, c.a);
}

}  // namespace

std::shared_ptr<eng::Mesh> ModelShapes::Shared(
    const std::string& key, const std::function<void(eng::MeshBuilder&)>& build) {
    // The map holds a strong reference, so a mesh stays alive even when no object shows it any
    // more.
    static std::unordered_map<std::string, std::shared_ptr<eng::Mesh>> meshes;
    auto it = meshes.find(key);
    if (it != meshes.end()) {
        return it->second;
    }
    // The build runs before this call returns, which is why callers may capture their parameters
    // by reference.
    eng::MeshBuilder b;
    build(b);
    auto mesh = std::make_shared<eng::Mesh>(b.Build());
    meshes.emplace(key, mesh);
    return mesh;
}

std::shared_ptr<eng::Mesh> ModelShapes::Box(glm::vec3 size, glm::vec4 color) {
    return Shared(fmt::format("box:{},{},{}:{}", size.x, size.y, size.z, ColorKey(color)),
                  [&](eng::MeshBuilder& b) {
                      b.Box({0, 0, 0}, size, color);
                  });
}

std::shared_ptr<eng::Mesh> ModelShapes::BevelledBox(glm::vec3 size, float bevel, glm::vec4 color) {
    return Shared(
        fmt::format("bevel:{},{},{},{}:{}", size.x, size.y, size.z, bevel, ColorKey(color)),
        [&](eng::MeshBuilder& b) {
            b.BevelledBox({0, 0, 0}, size, bevel, color);
        });
}

std::shared_ptr<eng::Mesh> ModelShapes::Cylinder(float radius, float height, int sides,
                                                 glm::vec4 color) {
    return Shared(fmt::format("cyl:{},{},{}:{}", radius, height, sides, ColorKey(color)),
                  [&](eng::MeshBuilder& b) {
                      b.Cylinder({0, 0, 0}, radius, height, sides, color);
                  });
}

std::shared_ptr<eng::Mesh> ModelShapes::Cone(float radius, float height, int sides,
                                             glm::vec4 color) {
    return Shared(fmt::format("cone:{},{},{}:{}", radius, height, sides, ColorKey(color)),
                  [&](eng::MeshBuilder& b) {
                      b.Cone({0, 0, 0}, radius, height, sides, color);
                  });
}

// Returning the renderer lets the caller set more on it, as the truck does with castShadow.
eng::MeshRenderer* ModelShapes::Show(eng::GameObject* object, std::shared_ptr<eng::Mesh> mesh) {
    auto* renderer = object->GetComponent<eng::MeshRenderer>();
    if (renderer == nullptr) {
        renderer = object->AddComponent<eng::MeshRenderer>();
    }
    renderer->mesh = std::move(mesh);
    return renderer;
}

}  // namespace qf

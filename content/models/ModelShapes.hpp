#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <string>

namespace eng {
class GameObject;
class Mesh;
class MeshBuilder;
class MeshRenderer;
}  // namespace eng

namespace qf {

// Shared low-poly meshes: each shape is built once under a key and handed to every object that
// shows it, so a hundred workers cost one mesh.
class ModelShapes {
public:
    // The mesh `build` makes, built the first time `key` is asked for.
    static std::shared_ptr<eng::Mesh> Shared(const std::string& key,
                                             const std::function<void(eng::MeshBuilder&)>& build);
    // Simple solids: boxes centred on the origin, prisms and cones standing on it.
    static std::shared_ptr<eng::Mesh> Box(glm::vec3 size, glm::vec4 color);
    static std::shared_ptr<eng::Mesh> BevelledBox(glm::vec3 size, float bevel, glm::vec4 color);
    static std::shared_ptr<eng::Mesh> Cylinder(float radius, float height, int sides,
                                               glm::vec4 color);
    static std::shared_ptr<eng::Mesh> Cone(float radius, float height, int sides, glm::vec4 color);
    // Puts the mesh on the object (a new MeshRenderer, or the one it has).
    static eng::MeshRenderer* Show(eng::GameObject* object, std::shared_ptr<eng::Mesh> mesh);
};

}  // namespace qf

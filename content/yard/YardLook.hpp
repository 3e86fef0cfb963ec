#pragma once
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>

namespace eng {
class GameObject;
class Mesh;
class MeshBuilder;
}  // namespace eng

namespace qf {

// The yard's low-poly looks: flat-shaded meshes built once per shape and shared by every object
// that shows that shape.
class YardLook {
public:
    // A box centred on the object's position.
    static void Box(eng::GameObject* object, glm::vec3 size, glm::vec3 color);
    // A soft round shadow on the ground under a figure or vehicle (its first mesh).
    static void Shadow(eng::GameObject* object);
    // Shows a mesh on the object, replacing any it had.
    static void Show(eng::GameObject* object, std::shared_ptr<eng::Mesh> mesh, int layer = 0);
    // The mesh made by `build` under a name; built the first time the name is asked for.
    static std::shared_ptr<eng::Mesh> Shared(const std::string& name,
                                             const std::function<void(eng::MeshBuilder&)>& build);
    static std::shared_ptr<eng::Mesh> BoxMesh(glm::vec3 size, glm::vec3 color);
};

}  // namespace qf

#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace eng {
class Engine;
class GameObject;
class Mesh;
class Transform;
}  // namespace eng

namespace qf {

// A flatbed lorry about 4.4 units long, cab at +z: the mesh, or an object with a "Cargo"
// child on the bed where a load is put.
class TruckModel {
public:
    static constexpr float kBedHeight = 0.95f;

    static std::shared_ptr<eng::Mesh> Mesh(glm::vec4 cabColor = ModelColors::kRoofBlue);
    static eng::GameObject* Build(eng::Engine& engine, eng::Transform* parent,
                                  glm::vec4 cabColor = ModelColors::kRoofBlue,
                                  const std::string& name = "Truck");
};

}  // namespace qf

#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec4.hpp>

#include <string>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace qf {

// The moving parts of a built crane.
struct CraneParts {
    eng::GameObject* root = nullptr;   // the portal base, standing at the origin
    eng::GameObject* tower = nullptr;  // the lattice mast on the base
    eng::GameObject* jib = nullptr;    // slews about the tower top (turn it about y); boom along +z
    eng::GameObject* trolley = nullptr;  // runs along the boom (move it on z)
    eng::GameObject* rope = nullptr;     // hangs from the trolley, one unit long: scale it on y
    eng::GameObject* hook = nullptr;     // child of the trolley: move it on y with the rope
};

// A harbour tower crane: a portal on four legs, a lattice mast, a slewing jib with a cab and a
// counterweight, a trolley, rope and hook. Parts are named Tower, Jib, Trolley, Rope, Hook.
class CraneModel {
public:
    static CraneParts Build(eng::Engine& engine, eng::Transform* parent,
                            glm::vec4 color = ModelColors::kCraneOrange, float height = 7.0f,
                            float reach = 7.0f, const std::string& name = "Crane");
};

}  // namespace qf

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

// The colours of a figure.
struct FigureLook {
    glm::vec4 shirt = ModelColors::kOveralls;
    glm::vec4 trousers = ModelColors::kTrousers;
    glm::vec4 skin = ModelColors::kSkin;
    glm::vec4 boots = ModelColors::kBoots;
    glm::vec4 hat = ModelColors::kHardHat;
    bool hardHat = true;
};

// The parts of a built figure, each its own object so an animator can move it.
struct FigureParts {
    eng::GameObject* root = nullptr;     // stands on its feet at the origin, faces +z
    eng::GameObject* body = nullptr;     // legs and torso
    eng::GameObject* head = nullptr;     // pivots at the neck
    eng::GameObject* helmet = nullptr;   // on the head; null without a hard hat
    eng::GameObject* armLeft = nullptr;  // pivot at the shoulder, hanging down -y
    eng::GameObject* armRight = nullptr;
};

// A simple low-poly person about one unit tall: a worker in overalls and a yellow hard hat by
// default. Objects are named Body, Head, Helmet, ArmLeft and ArmRight under the root.
class FigureModel {
public:
    static constexpr float kHeight = 1.0f;
    static constexpr float kShoulderHeight = 0.72f;
    static constexpr float kNeckHeight = 0.76f;

    static FigureParts Build(eng::Engine& engine, eng::Transform* parent,
                             const FigureLook& look = {}, const std::string& name = "Worker");
};

}  // namespace qf

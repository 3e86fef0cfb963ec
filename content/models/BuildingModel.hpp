#pragma once
#include "content/models/ModelColors.hpp"

#include <glm/vec4.hpp>

#include <memory>

namespace eng {
class Mesh;
}

namespace qf {

// Yard buildings standing on the origin, front (doors) towards +z.
class BuildingModel {
public:
    static constexpr int kWorkshopLooks = 3;
    // A zone's workshop, grander with each look: a shed, a workshop with a chimney, a hall
    // with a second floor and a sign. `look` is clamped to the looks there are.
    static std::shared_ptr<eng::Mesh> Workshop(int look, glm::vec4 roof = ModelColors::kRoofBlue);
    // The sale office: a glassy pavilion under a striped awning.
    static std::shared_ptr<eng::Mesh> SaleHouse(glm::vec4 awning = ModelColors::kHullRed);
};

}  // namespace qf

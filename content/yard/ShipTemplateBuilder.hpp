#pragma once
#include "content/yard/ShipBlueprint.hpp"
#include "engine/scene/Prefab.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace qf {

// One planned hull part: its kind, its place in the ship's frame, its box size and colour.
struct HullPartPlan {
    HullPartKind kind = HullPartKind::Rest;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 color{1.0f};
};

// Turns a ship blueprint into the hull template a zone instantiates: hull body (child 0), the
// build frame with parts, walkway and waypoints (child 1) and the decor container (child 2).
class ShipTemplateBuilder {
public:
    // The parts in build order: stern to bow, near and far side in turn, kind by kind.
    static std::vector<HullPartPlan> PlanParts(const ShipBlueprint& ship);
    static eng::Prefab Make(const ShipBlueprint& ship);
    static eng::GameObject* Build(eng::Engine& engine, const ShipBlueprint& ship);
};

}  // namespace qf

#pragma once
#include "content/yard/ShipBlueprint.hpp"
#include "engine/scene/Prefab.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng {
class Engine;
class GameObject;
class Mesh;
class MeshBuilder;
class Transform;
}  // namespace eng

namespace qf {

// One planned hull part: its kind, its place in the ship's frame, and its look: a piece of the
// lofted hull, or a box of that size and colour.
struct HullPartPlan {
    HullPartKind kind = HullPartKind::Rest;
    glm::vec3 position{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 color{1.0f};
    std::shared_ptr<eng::Mesh> mesh;
};

// Turns a ship blueprint into the hull template a zone instantiates: hull body (child 0), the
// build frame with parts, walkway and waypoints (child 1) and the decor container (child 2).
class ShipTemplateBuilder {
public:
    // The parts in build order: stern to bow, near and far side in turn, kind by kind.
    static std::vector<HullPartPlan> PlanParts(const ShipBlueprint& ship);
    static eng::Prefab Make(const ShipBlueprint& ship);
    static eng::GameObject* Build(eng::Engine& engine, const ShipBlueprint& ship);

    // The finished ship as it leaves the slipway: the whole hull with its superstructure, no
    // scaffolding. Same frame as the hull template (origin on the slipway under the keel), so it
    // can take the hull's place without a jump.
    static eng::GameObject* FinishedShip(eng::Engine& engine, const ShipBlueprint& ship,
                                         eng::Transform* parent = nullptr);
    // How far the finished ship sinks below its slipway origin to float at the waterline.
    static float FloatDepth(const ShipBlueprint& ship);
    // Where a decor piece's base sits in the ship's frame.
    static glm::vec3 DecorBase(const ShipBlueprint& ship, const DecorPiecePlan& piece);
    // A decor piece drawn with its base centre at the builder's origin.
    static void DrawDecor(eng::MeshBuilder& b, const DecorPiecePlan& piece);
};

}  // namespace qf

#include "content/yard/ShipTemplateBuilder.hpp"

#include "content/yard/YardLook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/DecorPiece.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace qf {

namespace {

const char* KindName(HullPartKind kind) {
    switch (kind) {
        case HullPartKind::DeckLow:
            return "DeckLow";
        case HullPartKind::DeckHigh:
            return "DeckHigh";
        case HullPartKind::HullLow:
            return "HullLow";
        case HullPartKind::HullHigh:
            return "HullHigh";
        case HullPartKind::ShipDeck:
            return "ShipDeck";
        case HullPartKind::Rest:
            return "Rest";
    }
    return "Part";
}

// The hull narrows over its last two units towards the bow.
float Taper(const ShipBlueprint& ship, float z) {
    float start = ship.length * 0.5f - 2.0f;
    return 1.0f - 0.35f * std::clamp((z - start) / 2.0f, 0.0f, 1.0f);
}

// n parts of one kind laid along the hull, near side (x < 0) and far side in turn.
void PlanRow(const ShipBlueprint& ship, HullPartKind kind, int n, float inset, float y,
             glm::vec3 size, glm::vec3 color, std::vector<HullPartPlan>& out) {
    if (n <= 0) {
        return;
    }
    int perSide = (n + 1) / 2;
    float segment = ship.length / static_cast<float>(perSide);
    float halfBeam = ship.beam * 0.5f;
    for (int i = 0; i < n; ++i) {
        float side = i % 2 == 0 ? -1.0f : 1.0f;
        float z = -ship.length * 0.5f + segment * (static_cast<float>(i / 2) + 0.5f);
        if (n % 2 == 1 && i == n - 1) {
            side = 0.0f;  // an odd last part sits on the centre line
        }
        HullPartPlan part;
        part.kind = kind;
        part.position = {side * halfBeam * inset * Taper(ship, z), y, z};
        part.size = {size.x, size.y, size.z < 0.0f ? segment * -size.z : size.z};
        part.color = color;
        out.push_back(part);
    }
}

void PlanRest(const ShipBlueprint& ship, int n, std::vector<HullPartPlan>& out) {
    float halfLength = ship.length * 0.5f;
    for (int i = 0; i < n; ++i) {
        HullPartPlan part;
        part.kind = HullPartKind::Rest;
        if (i == 0) {  // bow
            part.position = {0.0f, ship.height * 0.55f, halfLength + 0.35f};
            part.size = {ship.beam * 0.55f, ship.height * 0.95f, 0.9f};
            part.color = ship.upperHullColor;
        } else if (i == 1) {  // stern transom
            part.position = {0.0f, ship.height * 0.5f, -halfLength - 0.15f};
            part.size = {ship.beam, ship.height * 0.9f, 0.3f};
            part.color = ship.trimColor;
        } else {  // deck rails, near and far in turn
            float side = i % 2 == 0 ? -1.0f : 1.0f;
            part.position = {side * ship.beam * 0.47f, ship.height + 0.3f,
                             ((i - 2) / 2 % 2 == 0 ? -1.0f : 1.0f) * halfLength * 0.4f};
            part.size = {0.08f, 0.45f, halfLength * 0.8f};
            part.color = ship.trimColor;
        }
        out.push_back(part);
    }
}

eng::GameObject* Point(eng::Engine& e, eng::Transform* parent, const std::string& name,
                       glm::vec3 local) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = local;
    return o;
}

std::vector<eng::GameObject*> Points(eng::Engine& e, eng::Transform* parent,
                                     const std::string& name,
                                     const std::vector<glm::vec3>& locals) {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < locals.size(); ++i) {
        out.push_back(Point(e, parent, fmt::format("{}{}", name, i), locals[i]));
    }
    return out;
}

// A decor piece as the truck brings it: standing on the dock, rigged with four slings that meet
// where the crane's hook takes it, all a quarter of its size (the yard scales the copy up).
std::shared_ptr<eng::Mesh> DecorCopyMesh(const DecorPiecePlan& piece, float slingHeight) {
    const std::string key = fmt::format("decorcopy:{}:{:.2f},{:.2f},{:.2f}:{:.3f}", piece.name,
                                        piece.size.x, piece.size.y, piece.size.z, slingHeight);
    return YardLook::Shared(key, [&](eng::MeshBuilder& b) {
        const float k = 1.0f / GameManager::kDecorCopyScale;
        const glm::vec3 size = piece.size * k;
        b.Box({0.0f, size.y * 0.5f, 0.0f}, size, glm::vec4(piece.color, 1.0f));
        const glm::vec3 ring{0.0f, std::max(slingHeight * k, size.y + 0.05f), 0.0f};
        const glm::vec4 rope{0.2f, 0.2f, 0.22f, 1.0f};
        // Slings and ring stay within the piece's footprint, however slim the piece.
        const float thick = 0.012f;
        const float cornerX = std::max(0.0f, size.x * 0.5f - 2.0f * thick);
        const float cornerZ = std::max(0.0f, size.z * 0.5f - 2.0f * thick);
        for (float x : {-cornerX, cornerX}) {
            for (float z : {-cornerZ, cornerZ}) {
                b.Limb({x, size.y, z}, ring, thick, rope);
            }
        }
        b.Box(ring, {std::min(0.05f, size.x * 0.8f), 0.04f, std::min(0.05f, size.z * 0.8f)},
              rope);
    });
}

}  // namespace

std::vector<HullPartPlan> ShipTemplateBuilder::PlanParts(const ShipBlueprint& ship) {
    std::vector<HullPartPlan> parts;
    const auto& n = ship.partCounts;
    const float h = ship.height;
    PlanRow(ship, HullPartKind::DeckLow, n[0], 0.45f, 0.45f, {ship.beam * 0.4f, 0.3f, -0.8f},
            ship.timberColor, parts);
    PlanRow(ship, HullPartKind::DeckHigh, n[1], 0.62f, h * 0.5f, {0.22f, h * 0.55f, -0.35f},
            ship.timberColor, parts);
    PlanRow(ship, HullPartKind::HullLow, n[2], 0.94f, h * 0.33f, {0.2f, h * 0.5f, -0.98f},
            ship.lowerHullColor, parts);
    PlanRow(ship, HullPartKind::HullHigh, n[3], 0.96f, h * 0.78f, {0.2f, h * 0.42f, -0.98f},
            ship.upperHullColor, parts);
    PlanRow(ship, HullPartKind::ShipDeck, n[4], 0.5f, h, {ship.beam * 0.49f, 0.12f, -0.98f},
            ship.deckColor, parts);
    PlanRest(ship, n[5], parts);
    return parts;
}

eng::Prefab ShipTemplateBuilder::Make(const ShipBlueprint& ship) {
    return eng::Prefab{ship.name, [ship](eng::Engine& e) { return Build(e, ship); }};
}

eng::GameObject* ShipTemplateBuilder::Build(eng::Engine& e, const ShipBlueprint& ship) {
    const float halfBeam = ship.beam * 0.5f;
    const float halfLength = ship.length * 0.5f;
    const float aisle = halfBeam + 1.0f;       // where workers walk alongside the hull
    const float stand = halfBeam + 0.45f;      // where they stand to fit a part
    const float stair = aisle + 0.5f;          // the walkway's ramp, outside the aisle
    const float rampLength = 4.8f;             // a gentle climb from the stern end
    const float walkway = ship.height * 0.7f;  // height of the raised walkway
    const float stern = -halfLength;
    const glm::vec3 door = ship.workshopDoor;

    eng::GameObject* root = e.CreateGameObject(ship.name);
    auto* controller = root->AddComponent<ShipController>();

    // Child 0: the hull body shown from the first moment of a hull: keel and cradle.
    eng::GameObject* body = e.CreateGameObject("HullBody", &root->transform);
    YardLook::Show(body, YardLook::Shared("hullbody:" + ship.name, [&](eng::MeshBuilder& b) {
                       b.Box({0.0f, 0.22f, 0.0f}, {0.5f, 0.3f, ship.length},
                             glm::vec4(ship.lowerHullColor * 0.8f, 1.0f));
                       for (int i = 0; i < 3; ++i) {
                           float z = (static_cast<float>(i) - 1.0f) * halfLength * 0.65f;
                           b.Box({0.0f, 0.08f, z}, {ship.beam * 0.9f, 0.16f, 0.4f},
                                 glm::vec4(ship.timberColor * 0.8f, 1.0f));
                       }
                   }));

    // Child 1: the build frame.
    eng::GameObject* build = e.CreateGameObject("Build", &root->transform);
    eng::GameObject* partsRoot = e.CreateGameObject("Parts", &build->transform);
    std::vector<HullPartPlan> plan = PlanParts(ship);
    for (size_t i = 0; i < plan.size(); ++i) {
        eng::GameObject* part =
            Point(e, &partsRoot->transform, fmt::format("Part{:02}_{}", i, KindName(plan[i].kind)),
                  plan[i].position);
        YardLook::Box(part, plan[i].size, plan[i].color);
        part->SetActive(false);
        controller->listPillarObject.push_back(part);
    }
    const auto& n = ship.partCounts;
    controller->numFinishSanGoLow = n[0];
    controller->numFinishSanGoHigh = controller->numFinishSanGoLow + n[1];
    controller->numFinishVoTauLow = controller->numFinishSanGoHigh + n[2];
    controller->numFinishVoTauHigh = controller->numFinishVoTauLow + n[3];
    controller->numFinishSanTau = controller->numFinishVoTauHigh + n[4];

    // The raised walkway on both sides with its stairs at the stern, hidden until a high part.
    eng::GameObject* walk = e.CreateGameObject("Walkway", &build->transform);
    YardLook::Show(
        walk, YardLook::Shared("walkway:" + ship.name, [&](eng::MeshBuilder& b) {
            const glm::vec4 yellow{0.95f, 0.72f, 0.18f, 1.0f};
            const glm::vec4 steel{0.35f, 0.35f, 0.38f, 1.0f};
            const float inner = halfBeam + 0.2f;
            const float width = 0.95f;
            const int steps = 8;
            for (float side : {-1.0f, 1.0f}) {
                b.Box({side * (inner + width * 0.5f), walkway - 0.06f, 0.15f},
                      {width, 0.12f, ship.length + 0.9f}, yellow);
                // The landing at the top of the ramp joins it to the walkway.
                b.Box({side * (stair - 0.1f), walkway - 0.06f, stern - 0.2f}, {0.9f, 0.12f, 1.2f},
                      yellow);
                for (int i = 0; i < steps; ++i) {
                    float h = walkway * static_cast<float>(i + 1) / steps;
                    float z = stern - 0.2f - rampLength +
                              rampLength * (static_cast<float>(i) + 0.5f) / steps;
                    b.Box({side * stair, h * 0.5f, z}, {0.7f, h, rampLength / steps}, yellow);
                }
                for (int k = 0; k < 4; ++k) {
                    float z = stern + (ship.length / 3.0f) * static_cast<float>(k);
                    b.Box({side * (inner + width), walkway * 0.5f, z}, {0.1f, walkway, 0.1f},
                          steel);
                }
            }
        }));
    walk->SetActive(false);
    controller->highPathObject = walk;

    // Waypoints: the last two of each working list are slid level with the claimed part.
    eng::GameObject* ways = e.CreateGameObject("Waypoints", &build->transform);
    eng::Transform* w = &ways->transform;
    controller->posNear = Point(e, w, "PosNear", {-halfBeam - 3.0f, 0.0f, 0.0f});
    controller->posFar = Point(e, w, "PosFar", {halfBeam + 3.0f, 0.0f, 0.0f});
    auto sideLists = [&](float side, const char* s) {
        glm::vec3 corner{side * aisle, 0.0f, stern - 1.2f};
        glm::vec3 foot{side * stair, 0.0f, stern - 0.2f - rampLength};
        glm::vec3 top{side * stair, walkway, stern - 0.2f};
        auto working =
            Points(e, w, fmt::format("Work{}", s),
                   {door, corner, {side * aisle, 0.0f, 0.0f}, {side * stand, 0.0f, 0.0f}});
        auto returning = Points(e, w, fmt::format("Return{}", s), {corner, door});
        auto highWorking =
            Points(e, w, fmt::format("HighWork{}", s),
                   {door, foot, top, {side * aisle, walkway, 0.0f}, {side * stand, walkway, 0.0f}});
        auto highReturning = Points(e, w, fmt::format("HighReturn{}", s), {top, foot, door});
        if (side < 0.0f) {
            controller->listWorkingPillarPos = working;
            controller->listReturnPillarPos = returning;
            controller->listHighWorkingPos = highWorking;
            controller->listHighReturnPos = highReturning;
        } else {
            controller->listWorkingPillarPos2 = working;
            controller->listReturnPillarPos2 = returning;
            controller->listHighWorkingPos2 = highWorking;
            controller->listHighReturnPos2 = highReturning;
        }
    };
    sideLists(-1.0f, "Near");
    sideLists(1.0f, "Far");
    controller->listPosLanding = Points(
        e, w, "Landing", {door + glm::vec3{1.6f, 5.0f, 0.8f}, door + glm::vec3{1.6f, 0.0f, 0.8f}});
    float bow = halfLength + 1.6f;
    controller->listPosCelebWork = Points(e, w, "CelebWork",
                                          {door + glm::vec3{-1.0f, 0.0f, 0.0f},
                                           {-aisle - 1.0f, 0.0f, stern - 1.5f},
                                           {-aisle - 1.0f, 0.0f, bow},
                                           {-1.2f, 0.0f, bow + 0.6f}});
    controller->listPosCelebReturn = Points(e, w, "CelebReturn",
                                            {{-aisle - 1.0f, 0.0f, bow},
                                             {-aisle - 1.0f, 0.0f, stern - 1.5f},
                                             door + glm::vec3{-1.0f, 0.0f, 0.0f}});

    // Child 2: the decor pieces in delivery order, hidden until the crane sets them down.
    eng::GameObject* decor = e.CreateGameObject("Decor", &root->transform);
    for (const DecorPiecePlan& piece : ship.decor) {
        eng::GameObject* o = Point(e, &decor->transform, piece.name, piece.position);
        YardLook::Box(o, piece.size, piece.color);
        // The yard scales a transport copy up under its dock; built that much smaller, the copy
        // the crane carries is the size of the piece it becomes on the ship.
        const float sling = ship.slingHeight;
        o->AddComponent<DecorPiece>()->copyTemplate = eng::Prefab{
            piece.name, [piece, sling](eng::Engine& engine) {
                eng::GameObject* copy = engine.CreateGameObject(piece.name);
                YardLook::Show(copy, DecorCopyMesh(piece, sling));
                return copy;
            }};
        o->SetActive(false);
    }
    return root;
}

}  // namespace qf

/*
 * Turns a ShipBlueprint into scene objects in two forms: a ship under construction, whose parts,
 * walkway and decor start inactive with a ShipController holding the lists, and a finished ship
 * shown whole. PlanParts lays out the hull parts in building order, and Build creates them and
 * adds the workers' routes. Both forms take their curves from ShapeOf and their decor places from
 * DecorBase, so they match. The root's origin is on the ground under the keel blocks, with the bow
 * at +z. The order of the root's children and of the part list carries meaning and must be kept.
 */
#include "content/yard/ShipTemplateBuilder.hpp"

#include "content/models/HullModel.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/DecorPiece.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

namespace qf {

namespace {

// Used only in the part objects' names, such as Part00_DeckLow. The return after the switch covers
// a value outside the enumerators.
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

// The hull pieces, timber, rails, decor heights and the whole hull all ask HullModel about this
// one shape. A change here moves them together; a shape filled in elsewhere with other values
// would leave rails and decor off the deck.
HullShape ShapeOf(const ShipBlueprint& ship) {
    HullShape shape;
    shape.length = ship.length;
    shape.beam = ship.beam;
    shape.height = ship.height;
    shape.stations = 20;
    shape.sternRound = 1.0f;
    shape.bowLength = 0.34f;
    shape.lowColor = glm::vec4(ship.lowerHullColor, 1.0f);
    shape.highColor = glm::vec4(ship.upperHullColor, 1.0f);
    shape.deckColor = glm::vec4(ship.deckColor, 1.0f);
    return shape;
}

// HullModel's heights are counted from the keel, while the ship's objects are counted from the
// ground, so parts built from the model are raised by this much.
const glm::vec3 kLift{0.0f, ShipBlueprint::kCradleHeight, 0.0f};

// Pieces of the lofted hull, raised onto the keel blocks.
void PlanHull(const ShipBlueprint& ship, HullPartKind kind, int skin, int n,
              std::vector<HullPartPlan>& out) {
    // The skin number picks the part of the hull: PlanParts passes 0 for the low hull, 1 for the
    // high hull and 2 for the deck. Build's running totals count n parts for each kind, so they
    // fit the list only if SideParts returns n pieces.
    for (const HullPiece& piece : HullModel::SideParts(ShapeOf(ship), skin, n)) {
        HullPartPlan part;
        part.kind = kind;
        part.position = piece.position + kLift;
        part.mesh = piece.mesh;
        out.push_back(part);
    }
}

// Where the i-th of n parts along one side goes: z of its segment, and its side (the odd last
// one on the centre line).
void AlongSides(const ShipBlueprint& ship, int n, int i, float& z, float& side) {
    // Parts go in pairs, -x first and then +x, from the stern forward. With n = 4 and a length of
    // 10, segments are 5 long: parts 0 and 1 sit at z = -2.5, parts 2 and 3 at 2.5. With n = 5
    // there are three segments, and part 4 sits alone in the last one at x = 0. n must be above
    // zero, which holds because the caller asks only from inside its loop over n.
    const int perSide = (n + 1) / 2;
    const float segment = ship.length / static_cast<float>(perSide);
    z = -ship.length * 0.5f + segment * (static_cast<float>(i / 2) + 0.5f);
    side = n % 2 == 1 && i == n - 1 ? 0.0f : (i % 2 == 0 ? -1.0f : 1.0f);
}

// The wooden staging: keel blocks under the hull, then the shores that hold its sides.
void PlanTimber(const ShipBlueprint& ship, HullPartKind kind, int n,
                std::vector<HullPartPlan>& out) {
    const HullShape shape = ShapeOf(ship);
    const float lift = ShipBlueprint::kCradleHeight;
    for (int i = 0; i < n; ++i) {
        float z = 0.0f;
        float side = 0.0f;
        AlongSides(ship, n, i, z, side);
        // Pulls the timber towards midships, away from the narrowing ends: z = 2.5 becomes 2.125.
        z *= 0.85f;
        HullPartPlan part;
        part.kind = kind;
        part.color = ship.timberColor;
        if (kind == HullPartKind::DeckLow) {
            // A block reaches from the ground to the keel at its own z, so where the keel rises
            // the block grows with it. The base is at y = 0, which is why kLift is not added to
            // timber: the cradle height is already in the size.
            const float keel = HullModel::KeelHeight(shape, z);
            part.position = {side * ship.beam * 0.16f, (lift + keel) * 0.5f, z};
            part.size = {0.55f, lift + keel, 0.55f};
        } else {
            // For a height of 2.6 the shore is 0.5 + 1.612 = 2.112 tall. It stands 0.12 outside
            // the hull's half width, measured at 0.6 of the height, close to where the shore ends.
            // These parts carry no mesh, so Build draws them as coloured boxes from size and
            // color.
            const float h = lift + ship.height * 0.62f;
            part.position = {side * (HullModel::HalfBeam(shape, z, ship.height * 0.6f) + 0.12f),
                             h * 0.5f, z};
            part.size = {0.16f, h, 0.16f};
        }
        out.push_back(part);
    }
}

// Rails along the deck edge, near and far in turn, each following the hull's curve.
void PlanRails(const ShipBlueprint& ship, int n, std::vector<HullPartPlan>& out) {
    const HullShape shape = ShapeOf(ship);
    // The pairing is the one AlongSides uses, but here both ends of the segment are needed. With n
    // = 3 and a length of 10, rails 0 and 1 cover z from -5 to 0 on one side each, and rail 2
    // covers 0 to 5 on both sides.
    const int perSide = (n + 1) / 2;
    for (int i = 0; i < n; ++i) {
        const int k = i / 2;
        const float side = n % 2 == 1 && i == n - 1 ? 0.0f : (i % 2 == 0 ? -1.0f : 1.0f);
        const float z0 = -ship.length * 0.5f + ship.length * static_cast<float>(k) / perSide;
        const float z1 = z0 + ship.length / static_cast<float>(perSide);
        const float mid = (z0 + z1) * 0.5f;
        const float deckMid = HullModel::DeckHeight(shape, mid);
        // The object's origin is the middle of its rail at deck level. The mesh is drawn relative
        // to this point, and the position puts it back, so the two must use the same centre.
        const glm::vec3 centre{side * HullModel::HalfBeam(shape, mid, deckMid), deckMid, mid};
        const std::string key = fmt::format("rail:{}:{}/{}", ship.name, i, n);
        const glm::vec4 c(ship.trimColor, 1.0f);
        HullPartPlan part;
        part.kind = HullPartKind::Rest;
        part.position = centre + kLift;
        part.mesh = YardLook::Shared(key, [&](eng::MeshBuilder& b) {
            const int steps = 5;
            // A side of 0 marks the unpaired last part, which draws both rails in one mesh about
            // the centre line.
            for (float s :
                 side == 0.0f ? std::vector<float>{-1.0f, 1.0f} : std::vector<float>{side}) {
                glm::vec3 last(0.0f);
                for (int j = 0; j <= steps; ++j) {
                    const float z = z0 + (z1 - z0) * static_cast<float>(j) / steps;
                    const float d = HullModel::DeckHeight(shape, z);
                    // Width and deck height are sampled again at every post, so the rail bends
                    // with the hull; 0.97 sets the posts slightly inboard of the edge.
                    const glm::vec3 foot =
                        glm::vec3{s * HullModel::HalfBeam(shape, z, d) * 0.97f, d, z} - centre;
                    const glm::vec3 top = foot + glm::vec3{0.0f, 0.4f, 0.0f};
                    b.Limb(foot, top, 0.05f, c);
                    // The first post has no neighbour yet. Six posts are thus joined by five
                    // lengths of top rail, and last starts afresh for each side.
                    if (j > 0) {
                        b.Limb(last, top, 0.06f, c);
                    }
                    last = top;
                }
            }
        });
        out.push_back(part);
    }
}

eng::GameObject* Point(eng::Engine& e, eng::Transform* parent, const std::string& name,
                       glm::vec3 local) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = local;
    return o;
}

// The order of the positions is the order of the returned list, and for routes that is the order
// in which the points are laid out to be walked.
std::vector<eng::GameObject*> Points(eng::Engine& e, eng::Transform* parent,
                                     const std::string& name,
                                     const std::vector<glm::vec3>& locals) {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < locals.size(); ++i) {
        out.push_back(Point(e, parent, fmt::format("{}{}", name, i), locals[i]));
    }
    return out;
}

// Leaves the position out, because the mesh is drawn around its own origin and the object carries
// the place. Anything else DrawDecor comes to read from the piece must be added here, or pieces
// that differ in it would have the same key.
std::string DecorKey(const DecorPiecePlan& piece) {
    return fmt::format("{}:{}:{:.2f},{:.2f},{:.2f}:{:.2f},{:.2f},{:.2f}", piece.name,
                       static_cast<int>(piece.shape), piece.size.x, piece.size.y, piece.size.z,
                       piece.color.r, piece.color.g, piece.color.b);
}

std::shared_ptr<eng::Mesh> DecorMesh(const DecorPiecePlan& piece) {
    return YardLook::Shared("decor:" + DecorKey(piece),
                            [&](eng::MeshBuilder& b) { ShipTemplateBuilder::DrawDecor(b, piece); });
}

// A decor piece as the truck brings it: standing on the dock, rigged with four slings that meet
// where the crane's hook takes it, all a quarter of its size (the yard scales the copy up).
std::shared_ptr<eng::Mesh> DecorCopyMesh(const DecorPiecePlan& piece, float slingHeight) {
    const std::string key = fmt::format("decorcopy:{}:{:.3f}", DecorKey(piece), slingHeight);
    return YardLook::Shared(key, [&](eng::MeshBuilder& b) {
        // Pieces are drawn at full size under the scale matrix. The slings come after Pop and are
        // already in the copy's small units, so their thickness does not depend on the scale.
        const float k = 1.0f / GameManager::kDecorCopyScale;
        const glm::vec3 size = piece.size * k;
        b.Push(glm::scale(glm::mat4(1.0f), glm::vec3(k)));
        ShipTemplateBuilder::DrawDecor(b, piece);
        b.Pop();
        // The ring sits at the hook's height but at least 0.05 above the piece. If kDecorCopyScale
        // is 4, a sling height of 3.5 gives 0.875; a piece 4 high is 1.0 in the copy and lifts the
        // ring to 1.05.
        const glm::vec3 ring{0.0f, std::max(slingHeight * k, size.y + 0.05f), 0.0f};
        const glm::vec4 rope{0.2f, 0.2f, 0.22f, 1.0f};
        // Slings and ring stay within the piece's footprint, however slim the piece.
        const float thick = 0.012f;
        // The corners are drawn in by 0.024 so that the rope's thickness stays inside. On a piece
        // 0.025 wide the result would be negative, so it is held at 0 and the slings on that axis
        // meet in the middle.
        const float cornerX = std::max(0.0f, size.x * 0.5f - 2.0f * thick);
        const float cornerZ = std::max(0.0f, size.z * 0.5f - 2.0f * thick);
        for (float x : {-cornerX, cornerX}) {
            for (float z : {-cornerZ, cornerZ}) {
                b.Limb({x, size.y, z}, ring, thick, rope);
            }
        }
        b.Box(ring, {std::min(0.05f, size.x * 0.8f), 0.04f, std::min(0.05f, size.z * 0.8f)}, rope);
    });
}

}  // namespace

// The kinds must follow one another in HullPartKind order, without mixing, because Build marks
// where each kind ends by a running total over partCounts.
std::vector<HullPartPlan> ShipTemplateBuilder::PlanParts(const ShipBlueprint& ship) {
    std::vector<HullPartPlan> parts;
    const auto& n = ship.partCounts;
    PlanTimber(ship, HullPartKind::DeckLow, n[0], parts);
    PlanTimber(ship, HullPartKind::DeckHigh, n[1], parts);
    PlanHull(ship, HullPartKind::HullLow, 0, n[2], parts);
    PlanHull(ship, HullPartKind::HullHigh, 1, n[3], parts);
    PlanHull(ship, HullPartKind::ShipDeck, 2, n[4], parts);
    PlanRails(ship, n[5], parts);
    return parts;
}

eng::Prefab ShipTemplateBuilder::Make(const ShipBlueprint& ship) {
    // The blueprint is captured by value, so the prefab can still build after the caller's own
    // copy is gone.
    return eng::Prefab{ship.name, [ship](eng::Engine& e) { return Build(e, ship); }};
}

eng::GameObject* ShipTemplateBuilder::Build(eng::Engine& e, const ShipBlueprint& ship) {
    const float halfBeam = ship.beam * 0.5f;
    const float halfLength = ship.length * 0.5f;
    // For a beam of 3.2 the aisle is at 2.6, the stand at 2.05 and the stair at 3.1 from the
    // centre line. The walkway's slab below spans 1.8 to 2.75 and the ramp 2.75 to 3.45, so all
    // three routes have something under them; change these numbers together.
    const float aisle = halfBeam + 1.0f;   // where workers walk alongside the hull
    const float stand = halfBeam + 0.45f;  // where they stand to fit a part
    const float stair = aisle + 0.5f;      // the walkway's ramp, outside the aisle
    const float rampLength = 4.8f;         // a gentle climb from the stern end
    // Height of the raised walkway.
    const float walkway = (ship.height + ShipBlueprint::kCradleHeight) * 0.7f;
    const float stern = -halfLength;
    const glm::vec3 door = ship.workshopDoor;

    eng::GameObject* root = e.CreateGameObject(ship.name);
    auto* controller = root->AddComponent<ShipController>();

    // Child 0: the hull body shown from the first moment of a hull: the keel on its cradle.
    eng::GameObject* body = e.CreateGameObject("HullBody", &root->transform);
    // The mesh holds the keel bar, the stem, the sternpost and three timber bearers, none of which
    // appear in the part list. This object is left active, unlike the parts.
    YardLook::Show(body, YardLook::Shared("hullbody:" + ship.name, [&](eng::MeshBuilder& b) {
                       const float lift = ShipBlueprint::kCradleHeight;
                       b.Box({0.0f, lift + 0.02f, -0.3f}, {0.34f, 0.2f, ship.length * 0.86f},
                             glm::vec4(ship.lowerHullColor * 0.75f, 1.0f));
                       // The stem rising at the bow and the sternpost.
                       b.Limb({0.0f, lift, halfLength * 0.7f},
                              {0.0f, lift + ship.height * 0.9f, halfLength + 0.05f}, 0.2f,
                              glm::vec4(ship.lowerHullColor * 0.75f, 1.0f));
                       b.Limb({0.0f, lift, -halfLength + 0.4f},
                              {0.0f, lift + ship.height * 0.8f, -halfLength + 0.2f}, 0.2f,
                              glm::vec4(ship.lowerHullColor * 0.75f, 1.0f));
                       for (int i = 0; i < 3; ++i) {
                           float z = (static_cast<float>(i) - 1.0f) * halfLength * 0.65f;
                           b.Box({0.0f, 0.08f, z}, {ship.beam * 0.9f, 0.16f, 0.4f},
                                 glm::vec4(ship.timberColor * 0.8f, 1.0f));
                       }
                   }));

    // Child 1: the build frame.
    eng::GameObject* build = e.CreateGameObject("Build", &root->transform);
    eng::GameObject* partsRoot = e.CreateGameObject("Parts", &build->transform);
    // The plan's index becomes both the number in the object's name and the place in
    // listPillarObject, so the controller's list is in building order.
    std::vector<HullPartPlan> plan = PlanParts(ship);
    for (size_t i = 0; i < plan.size(); ++i) {
        eng::GameObject* part =
            Point(e, &partsRoot->transform, fmt::format("Part{:02}_{}", i, KindName(plan[i].kind)),
                  plan[i].position);
        // Hull pieces and rails bring a mesh of their own; timber brings only a size and a colour.
        if (plan[i].mesh) {
            YardLook::Show(part, plan[i].mesh);
        } else {
            YardLook::Box(part, plan[i].size, plan[i].color);
        }
        part->SetActive(false);
        controller->listPillarObject.push_back(part);
    }
    const auto& n = ship.partCounts;
    // Each total is the index just past the last part of its kind. Counts of 4, 2, 6, 6, 4 and 2
    // give 4, 6, 12, 18 and 22, and the rails fill the rest up to 24. A kind with a count of 0
    // repeats the total before it.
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
                // The slab is 0.12 thick and centred 0.06 below the walkway height, so its top is
                // exactly at the y of the high waypoints.
                b.Box({side * (inner + width * 0.5f), walkway - 0.06f, 0.15f},
                      {width, 0.12f, ship.length + 0.9f}, yellow);
                // The landing at the top of the ramp joins it to the walkway.
                b.Box({side * (stair - 0.1f), walkway - 0.06f, stern - 0.2f}, {0.9f, 0.12f, 1.2f},
                      yellow);
                for (int i = 0; i < steps; ++i) {
                    // Every step is a solid box from the ground up, and the last one reaches the
                    // full walkway height. With the stern at -5, the eight steps are 0.6 deep each
                    // and fill z from -10 to -5.2, the same two ends that the foot and top
                    // waypoints use below.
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
    // Both points lie 3 outside the hull, on the -x and +x sides at midships.
    controller->posNear = Point(e, w, "PosNear", {-halfBeam - 3.0f, 0.0f, 0.0f});
    controller->posFar = Point(e, w, "PosFar", {halfBeam + 3.0f, 0.0f, 0.0f});
    auto sideLists = [&](float side, const char* s) {
        // The corner is 1.2 behind the stern, so the way from the door to the aisle goes round the
        // hull and not through it.
        glm::vec3 corner{side * aisle, 0.0f, stern - 1.2f};
        glm::vec3 foot{side * stair, 0.0f, stern - 0.2f - rampLength};
        glm::vec3 top{side * stair, walkway, stern - 0.2f};
        auto working =
            Points(e, w, fmt::format("Work{}", s),
                   {door, corner, {side * aisle, 0.0f, 0.0f}, {side * stand, 0.0f, 0.0f}});
        // Return lists leave out the places beside the part, because a worker starts back from
        // wherever that part was. The high list goes down by top and foot, so the ramp is used
        // both ways.
        auto returning = Points(e, w, fmt::format("Return{}", s), {corner, door});
        auto highWorking =
            Points(e, w, fmt::format("HighWork{}", s),
                   {door, foot, top, {side * aisle, walkway, 0.0f}, {side * stand, walkway, 0.0f}});
        auto highReturning = Points(e, w, fmt::format("HighReturn{}", s), {top, foot, door});
        // The -x side fills the lists without a suffix and the +x side those ending in 2; the
        // objects are named Near and Far to match.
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
    // Two points above one another, the first 5 up and the second on the ground, set beside the
    // door and off the walking routes' first point.
    controller->listPosLanding = Points(
        e, w, "Landing", {door + glm::vec3{1.6f, 5.0f, 0.8f}, door + glm::vec3{1.6f, 0.0f, 0.8f}});
    // The celebration: out round the stern to the far aisle, then a line of four places along
    // the hull, clear of the launched ship's way out; each worker stops one place short of the
    // one before it and, turned to -x, cheers the ship on.
    const glm::vec3 celebCorner{aisle, 0.0f, stern - 1.5f};
    std::vector<glm::vec3> celebWalk{door, celebCorner};
    for (int place = 0; place < 4; ++place) {
        // Dividing by 3 puts the fourth place at t = 1. For a length of 10 the places are z = -3,
        // -0.5, 2 and 4.5; in the finished list they follow the door and the corner, at indices 2
        // to 5.
        const float t = static_cast<float>(place) / 3.0f;
        celebWalk.push_back({aisle, 0.0f, stern + 2.0f + t * (ship.length - 2.5f)});
    }
    controller->listPosCelebWork = Points(e, w, "CelebWork", celebWalk);
    controller->listPosCelebReturn = Points(e, w, "CelebReturn", {celebCorner, door});

    // Child 2: the decor pieces in delivery order, hidden until the crane sets them down.
    eng::GameObject* decor = e.CreateGameObject("Decor", &root->transform);
    // The list's order becomes the child order under Decor, which is what keeps the delivery order
    // of the blueprint.
    for (const DecorPiecePlan& piece : ship.decor) {
        eng::GameObject* o = Point(e, &decor->transform, piece.name, DecorBase(ship, piece));
        YardLook::Show(o, DecorMesh(piece));
        const float sling = ship.slingHeight;
        o->AddComponent<DecorPiece>()->copyTemplate =
            eng::Prefab{piece.name, [piece, sling](eng::Engine& engine) {
                            eng::GameObject* copy = engine.CreateGameObject(piece.name);
                            YardLook::Show(copy, DecorCopyMesh(piece, sling));
                            return copy;
                        }};
        o->SetActive(false);
    }
    return root;
}

glm::vec3 ShipTemplateBuilder::DecorBase(const ShipBlueprint& ship, const DecorPiecePlan& piece) {
    // The deck height is taken at the piece's own z, so a piece further forward follows the deck's
    // rise. With a deck height of 2.6 and a piece y of 0, the base is at 3.1 above the ground.
    const float deck = HullModel::DeckHeight(ShapeOf(ship), piece.position.z);
    return {piece.position.x, ShipBlueprint::kCradleHeight + deck + piece.position.y,
            piece.position.z};
}

// Draws a piece standing on y = 0 and centred in x and z, with proportions taken from its size.
// The same drawing serves the piece on the ship and, under a scale, the copy on the truck, so it
// must not depend on where the piece is placed.
void ShipTemplateBuilder::DrawDecor(eng::MeshBuilder& b, const DecorPiecePlan& piece) {
    const glm::vec3 s = piece.size;
    const glm::vec4 c(piece.color, 1.0f);
    const glm::vec4 glass{0.16f, 0.26f, 0.38f, 1.0f};
    const glm::vec4 white{0.97f, 0.97f, 0.95f, 1.0f};
    const glm::vec4 dark{0.14f, 0.14f, 0.16f, 1.0f};
    switch (piece.shape) {
        case DecorShape::Block:
            b.Box({0.0f, s.y * 0.5f, 0.0f}, s, c);
            break;
        case DecorShape::Cabin:
            // Walls with a band of windows all round under an overhanging roof.
            b.Box({0.0f, s.y * 0.42f, 0.0f}, {s.x * 0.94f, s.y * 0.84f, s.z * 0.94f}, c);
            // The glass is a slightly wider box round the walls, 0.96 against 0.94, so it shows as
            // a band on all four sides without cutting openings. The walls end at 0.84 of the
            // height, where the roof starts.
            b.Box({0.0f, s.y * 0.58f, 0.0f}, {s.x * 0.96f, s.y * 0.22f, s.z * 0.96f}, glass);
            b.Box({0.0f, s.y * 0.92f, 0.0f}, {s.x, s.y * 0.16f, s.z},
                  glm::vec4(glm::vec3(c) * 0.82f, 1.0f));
            break;
        case DecorShape::Funnel: {
            const float r = std::min(s.x, s.z) * 0.5f;
            // The body ends at 0.78 of the height and the dark top fills the remaining 0.22. The
            // white band is 4 percent wider than the body, which keeps it visible.
            b.Cylinder({0.0f, 0.0f, 0.0f}, r, s.y * 0.78f, 10, c);
            b.Cylinder({0.0f, s.y * 0.42f, 0.0f}, r * 1.04f, s.y * 0.16f, 10, white);
            b.Cylinder({0.0f, s.y * 0.78f, 0.0f}, r * 1.02f, s.y * 0.22f, 10, dark);
            break;
        }
        case DecorShape::Mast: {
            // The smaller footprint side sets the pole's thickness, so a wide, shallow box gives a
            // thin pole with a long crossbar. The pole stops at 0.94, where the lamp begins.
            const float t = std::min(s.x, s.z);
            b.Limb({0.0f, 0.0f, 0.0f}, {0.0f, s.y * 0.94f, 0.0f}, t, c);
            b.Box({0.0f, s.y * 0.7f, 0.0f}, {s.x, t * 0.6f, s.z}, c);
            b.Box({0.0f, s.y * 0.97f, 0.0f}, {t * 1.2f, s.y * 0.06f, t * 1.2f},
                  {0.98f, 0.86f, 0.30f, 1.0f});
            break;
        }
        case DecorShape::DeckCrane: {
            const float r = std::min(s.x, s.z) * 0.5f;
            b.Cylinder({0.0f, 0.0f, 0.0f}, r, s.y * 0.6f, 8, c);
            b.Box({0.0f, s.y * 0.62f, 0.0f}, {r * 2.4f, r * 1.6f, r * 2.4f}, white);
            // The jib leans from the top of the post to the full height at the piece's -z edge, so
            // the piece's z size sets its reach.
            b.Limb({0.0f, s.y * 0.6f, 0.0f}, {0.0f, s.y, -s.z * 0.5f}, r * 0.6f, c);
            break;
        }
        case DecorShape::Boat:
            // The hull's length runs along z and its beam along x, as on the ship itself.
            b.Hull({0.0f, 0.0f, 0.0f}, s.z, s.x, s.y, s.z * 0.3f, c, white);
            break;
        case DecorShape::Containers: {
            const glm::vec4 colours[] = {c,
                                         {0.84f, 0.18f, 0.16f, 1.0f},
                                         {0.30f, 0.70f, 0.35f, 1.0f},
                                         {0.98f, 0.80f, 0.10f, 1.0f}};
            const int rows = 3;
            const float len = s.z / rows;
            for (int layer = 0; layer < 2; ++layer) {
                for (int i = 0; i < rows; ++i) {
                    for (int k = 0; k < 2; ++k) {
                        b.Box({(k - 0.5f) * s.x * 0.5f, s.y * (0.25f + 0.5f * layer),
                               -s.z * 0.5f + len * (i + 0.5f)},
                              {s.x * 0.48f, s.y * 0.48f, len * 0.96f},
                              colours[(i + 2 * k + layer) % 4]);
                    }
                }
            }
            break;
        }
        case DecorShape::Tanks: {
            const int count = 3;
            const float len = s.z / count;
            // The radius is limited by both the width and the length per tank; 0.46 instead of 0.5
            // leaves a gap between neighbours. The dome adds r on top of 0.55 of the height.
            const float r = std::min(s.x, len) * 0.46f;
            for (int i = 0; i < count; ++i) {
                const glm::vec3 at{0.0f, 0.0f, -s.z * 0.5f + len * (i + 0.5f)};
                b.Cylinder(at, r, s.y * 0.55f, 10, c);
                b.Sphere(at + glm::vec3{0.0f, s.y * 0.55f, 0.0f}, r, 1, c);
            }
            break;
        }
        case DecorShape::Fenders:
            for (float x : {-0.5f, 0.5f}) {
                for (int i = 0; i < 3; ++i) {
                    // Half the width less half a fender puts each outer face exactly at the edge
                    // of the size box. Fenders are 0.28 deep at a spacing of 0.3, which leaves
                    // small gaps.
                    b.Box({x * (s.x - s.z * 0.3f), s.y * 0.5f, (i - 1.0f) * s.z * 0.3f},
                          {s.z * 0.3f, s.y, s.z * 0.28f}, c);
                }
            }
            b.Box({0.0f, s.y * 0.85f, 0.0f}, {s.x, s.y * 0.3f, s.z * 0.3f}, c);
            break;
    }
}

float ShipTemplateBuilder::FloatDepth(const ShipBlueprint& ship) {
    // Measured from the root's origin, not the keel, so the cradle height is included: for a
    // height of 2.6 it is 0.5 + 0.91 = 1.41, which leaves 0.91 of the hull below the water.
    return ShipBlueprint::kCradleHeight + ship.height * 0.35f;
}

// Builds the ship without a controller, staging, walkway or routes, and with everything shown. The
// hull is one mesh instead of separate skins, in the same root frame that Build uses.
eng::GameObject* ShipTemplateBuilder::FinishedShip(eng::Engine& e, const ShipBlueprint& ship,
                                                   eng::Transform* parent) {
    eng::GameObject* root = e.CreateGameObject(ship.name, parent);
    eng::GameObject* hull = e.CreateGameObject("Hull", &root->transform);
    // The whole hull is raised here because its mesh starts at the keel; the rail and decor
    // positions below already include the cradle height.
    hull->transform.localPosition = kLift;
    HullShape shape = ShapeOf(ship);
    YardLook::Show(hull, HullModel::Whole(shape));
    // The rails along the deck, as on the finished hull.
    std::vector<HullPartPlan> rails;
    // At least two rails are planned, so a blueprint with a count of 0 still gets one on each
    // side.
    PlanRails(ship, std::max(2, ship.partCounts[5]), rails);
    for (const HullPartPlan& rail : rails) {
        eng::GameObject* o = Point(e, &root->transform, "Rail", rail.position);
        YardLook::Show(o, rail.mesh);
    }
    eng::GameObject* decor = e.CreateGameObject("Decor", &root->transform);
    for (const DecorPiecePlan& piece : ship.decor) {
        eng::GameObject* o = Point(e, &decor->transform, piece.name, DecorBase(ship, piece));
        YardLook::Show(o, DecorMesh(piece));
    }
    YardLook::Shadow(root);
    return root;
}

}  // namespace qf

/*
 * Assembles the sale yard's scene objects and wires them into a SaleManager. Build takes positions
 * and sizes from the layout and uses objects the yard has already made, such as waiting points and
 * routes, so the yard must be built first. Slots that belong to a zone share one index across the
 * manager's lists: waiting point, platform, gate, barrier bar and ship template. Ships, people and
 * push boats are not created here; the manager only receives prefabs for them. The sale house is
 * wired last and gets a pointer back to the manager.
 */
#include "content/sale/SaleYardBuilder.hpp"

#include "content/sale/CompletedShipTemplate.hpp"
#include "content/sale/SaleFigures.hpp"
#include "content/sale/SaleYardModels.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/StartOrder.hpp"
#include "game/sale/SaleHouseController.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/WorldBar.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

// Used for both the frame's mesh and the WorldBar's length, so that the fill matches its frame.
constexpr float kBarrierLength = 3.0f;
constexpr glm::vec4 kBarrierGold{1.0f, 0.78f, 0.15f, 1.0f};
constexpr float kGateUpDegrees = 80.0f;
// Raising and lowering take the same time.
constexpr float kGateSeconds = 1.2f;
constexpr float kBoomHeight = 1.4f;

// The position is in the parent's frame, not the scene's.
eng::GameObject* Make(eng::Engine& e, eng::Transform* parent, const std::string& name,
                      glm::vec3 at) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = at;
    return o;
}

// The longest and widest hull of the map, which every launch platform and gate must take.
glm::vec2 LargestHull(const YardLayout& y) {
    // Beam and length are maximised separately and may come from different ships: hulls of 3 x 12
    // and 4 x 9 give 4 x 12. Without zones the result is zero.
    glm::vec2 most(0.0f);
    for (const ZoneLayout& zone : y.zones) {
        most.x = std::max(most.x, zone.ship.beam);
        most.y = std::max(most.y, zone.ship.length);
    }
    return most;
}

// Builds the gate of zone z and stores its animator and barrier bar in the manager's slots of the
// same index, so z must be a valid index in the layout's gates as well.
void BuildGate(eng::Engine& e, eng::Transform* root, int z, const YardLayout& y,
               SaleManager* sale) {
    const SaleYardLayout& s = y.saleYard;
    const float width = s.gateWidth;
    eng::GameObject* gate =
        Make(e, root, fmt::format("Gate{}", z), s.gates[static_cast<size_t>(z)]);
    YardLook::Show(gate, SaleYardModels::GatePosts(width, y.palette.crane));
    // The boom's origin is at the gate's -x end, so the turn about z swings it from there and not
    // about its middle.
    eng::GameObject* boom = Make(e, &gate->transform, "Boom", {-width * 0.5f, kBoomHeight, 0.0f});
    YardLook::Show(boom, SaleYardModels::GateBoom(width));
    auto* anim = boom->AddComponent<eng::Animator>();
    // An offset of zero is the closed pose. Both moves use the same two poses, so each one begins
    // exactly where the other ends.
    const eng::PoseOffset down{};
    eng::PoseOffset up{};
    up.eulerDegrees = {0.0f, 0.0f, kGateUpDegrees};
    anim->AddState("closed", eng::ClipLibrary::Still());
    anim->SetDefaultState("closed");
    // Limited to the rotation channel, so the clip leaves the boom's position at the hinge alone.
    anim->AddState("up", eng::ClipLibrary::Move(down, up, kGateSeconds, eng::kChannelRotation));
    anim->AddState("down", eng::ClipLibrary::Move(up, down, kGateSeconds, eng::kChannelRotation));
    sale->listGateAnim[static_cast<size_t>(z)] = anim;

    // The barrier's bar over the gate fills while the gate opens.
    eng::GameObject* display = Make(e, &gate->transform, "BarrierProgress", {0.0f, 3.6f, 0.0f});
    // A gate does not turn as a ship does, so a fixed yaw is enough here where the ship's bar
    // needs a YawLock.
    display->transform.SetLocalEulerAngles({0.0f, y.cameraEuler.y, 0.0f});
    eng::GameObject* bar = Make(e, &display->transform, "Bar", {0.0f, 0.0f, 0.0f});
    YardLook::Show(bar, SaleYardModels::BarFrame(kBarrierLength));
    eng::GameObject* fill = Make(e, &bar->transform, "Fill", {0.0f, 0.0f, 0.0f});
    YardLook::Show(fill, SaleYardModels::BarFill(kBarrierGold));
    auto* worldBar = bar->AddComponent<WorldBar>();
    worldBar->fill = fill;
    worldBar->length = kBarrierLength;
    worldBar->SetFillAmount(0.0f);
    // Hides the holder with the bar and its fill. The manager's list keeps the WorldBar, so
    // showing it again means activating the bar's parent.
    display->SetActive(false);
    sale->listBarrierProgress[static_cast<size_t>(z)] = worldBar;
}

// Makes the sale house tappable and links it to the manager. A yard without a sale house passes
// null and simply gets none of this.
void BuildSaleHouse(eng::Engine& e, eng::GameObject* house, float cameraYaw, SaleManager* sale) {
    if (!house) {
        return;
    }
    house->AddComponent<eng::BoxCollider>(glm::vec3(0.0f, 2.0f, 0.0f), glm::vec3(5.4f, 4.6f, 3.8f))
        ->contacts = false;  // tapped only
    auto* controller = house->AddComponent<SaleHouseController>();
    controller->saleManager = sale;
    auto* anim = house->AddComponent<eng::Animator>();
    anim->AddState("selectnha2", eng::ClipLibrary::Pop(1.12f, 0.3f));
    anim->AddState("arrow", eng::ClipLibrary::Still());
    controller->anim = anim;
    // The arrow bobbing over the roof invites a tap; high enough that, seen from the yard's
    // camera, its tip stays clear of the roof and the sign.
    eng::GameObject* arrow = Make(e, &house->transform, "Arrow", {0.0f, 8.4f, 0.0f});
    // Leaning back, so its face also catches the light from above.
    arrow->transform.SetLocalEulerAngles({35.0f, cameraYaw, 0.0f});
    YardLook::Show(arrow, SaleYardModels::Arrow());
    // The arrow has an animator of its own, so its bobbing runs apart from the states on the
    // house.
    auto* bob = arrow->AddComponent<eng::Animator>();
    bob->AddState("bob", eng::ClipLibrary::Bob(0.45f, 1.1f));
    bob->SetDefaultState("bob");
}

}  // namespace

SaleManager* SaleYardBuilder::Build(eng::Engine& e, const YardLayout& y, const YardObjects& yard) {
    const SaleYardLayout& s = y.saleYard;
    eng::GameObject* holder = e.CreateGameObject("SaleManager");
    auto* sale = holder->AddComponent<SaleManager>();
    sale->executionOrder = StartOrder::kSaleManager;

    // A yard without a root object leaves this null, and the pieces below are then created with no
    // parent.
    eng::Transform* root = yard.root ? &yard.root->transform : nullptr;
    YardLook::Show(Make(e, root, "SaleWaterfront", {0.0f, 0.0f, 0.0f}),
                   SaleYardModels::Waterfront(y));
    const glm::vec2 hull = LargestHull(y);
    // The layout has to supply a zone, a gate and a waiting point for each index below kZones.
    for (int z = 0; z < SaleManager::kZones; ++z) {
        eng::GameObject* waiting = yard.saleYard.waitingPoints[static_cast<size_t>(z)];
        sale->listPosFirstZone[static_cast<size_t>(z)] = waiting;
        eng::GameObject* platform = Make(e, root, fmt::format("LaunchPlatform{}", z),
                                         s.waitingPoints[static_cast<size_t>(z)] +
                                             glm::vec3(0.0f, ShipBlueprint::kCradleHeight, 0.0f));
        // Each platform has the same size, one unit more than the largest hull both ways: a 4 x 12
        // maximum gives 5 x 13.
        YardLook::Show(platform, SaleYardModels::LaunchPlatform(hull.x + 1.0f, hull.y + 1.0f));
        sale->listLaunchShipObject[static_cast<size_t>(z)] = platform;
        BuildGate(e, root, z, y, sale);
        // Stores a recipe that holds its own copy of the blueprint; no ship exists until it is
        // run.
        sale->listShipComplete[static_cast<size_t>(z)] =
            CompletedShipTemplate::Make(y.zones[static_cast<size_t>(z)].ship, y.cameraEuler.y);
    }

    // Parking place, tester and test effect are lists of one, matching each other at index 0.
    sale->listPosParking = {yard.saleYard.testPlace};
    eng::GameObject* tester = Make(e, root, "TesterPlace", s.testerPlace);
    tester->transform.SetLocalEulerAngles({0.0f, s.testerYaw, 0.0f});
    sale->listPosTester = {tester};
    eng::ParticleSettings glitter = eng::ParticlePresets::Sparks(10);
    glitter.loop = true;
    glitter.duration = 0.8f;
    glitter.radius = 3.0f;
    // Gravity points up here, so the glitter drifts upwards instead of falling.
    glitter.gravity = glm::vec3(0.0f, 0.5f, 0.0f);
    glitter.palette = {{0.55f, 0.95f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    eng::GameObject* effect =
        Make(e, root, "TestEffect", s.testPlace + glm::vec3(0.0f, 1.0f, 0.0f));
    effect->AddComponent<eng::ParticleEffect>(glitter);
    // Starts switched off, since the effect loops and would otherwise glitter with no test
    // running.
    effect->SetActive(false);
    sale->listTestShipEffect = {effect};
    sale->listCustomerPathPos = yard.saleYard.customerPath;
    sale->listPosSail = yard.saleYard.sailRoute;

    // Both holders are created without a parent, so ships and crew stay outside the yard's root.
    sale->shipParent = e.CreateGameObject("CompletedShips");
    sale->saleParent = e.CreateGameObject("SaleCrew");
    sale->pushShipTemplate = SaleFigures::PushBoat(s.pushBoatSide);
    sale->testerTemplate = SaleFigures::Tester();
    // Passing the ships' speed keeps buyers and ships in step if that constant changes.
    sale->customerTemplate = SaleFigures::Customer(CompletedShipTemplate::kSpeed);
    sale->workerCelebTemplate = SaleFigures::CelebWorker(y.palette);

    BuildSaleHouse(e, yard.saleYard.saleHouse, y.cameraEuler.y, sale);
    return sale;
}

}  // namespace qf

/*
 * Assembles the decor delivery of a yard: a crane and a truck for each zone, then the
 * TruckController that knows them all. BuildZone creates the objects, records them in the zone's
 * ZoneObjects and gives the crane's controller its moving parts and limits. Wire reads those
 * records afterwards, so it has to run once the zones are built. From then on the game's two hooks
 * reach the registry through its Instance.
 */
#include "content/yard/CraneBuilder.hpp"

#include "content/yard/YardLook.hpp"
#include "content/yard/YardModels.hpp"
#include "content/yard/YardZonePlanner.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/StartOrder.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/crane/CraneController.hpp"
#include "game/yard/crane/StruckController.hpp"
#include "game/yard/crane/TransportCarController.hpp"
#include "game/yard/crane/TruckController.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

// The position is local to the parent, so the same call places things in the yard or on a moving
// crane part.
eng::GameObject* Make(eng::Engine& e, eng::Transform* parent, const std::string& name,
                      glm::vec3 at) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = at;
    return o;
}

eng::GameObject* Smoke(eng::Engine& e, eng::Transform* parent, const std::string& name,
                       glm::vec3 at, glm::vec4 colour, int count) {
    eng::GameObject* o = Make(e, parent, name, at);
    auto* fx = o->AddComponent<eng::ParticleEffect>(eng::ParticlePresets::Smoke(colour, count));
    fx->playOnEnable = false;  // the crane plays each puff itself
    o->SetActive(false);       // and shows the effect only for it
    return o;
}

}  // namespace

// Appends to out.truckWaypoints without clearing it, so out should be fresh. The zone's truck
// route needs at least one point, because the truck is placed on the first.
void CraneBuilder::BuildZone(eng::Engine& e, eng::Transform* root, int z, const ZoneLayout& zone,
                             const YardPalette& palette, ZoneObjects& out) {
    out.crane = Make(e, root, fmt::format("Crane{}", z), zone.craneHome);
    YardLook::Show(out.crane, YardModels::CraneBase(palette.crane, zone.jibHeight));
    YardLook::Shadow(out.crane);
    // The moving parts are nested: jib on crane, trolley on jib, rope and hook on trolley. Turning
    // the jib therefore swings the whole chain, and sliding the trolley takes the rope and hook
    // along.
    out.craneJib = Make(e, &out.crane->transform, "TrucXoay", {0.0f, zone.jibHeight, 0.0f});
    YardLook::Show(out.craneJib, YardModels::CraneJib(palette.crane));
    out.trolleyMin = zone.trolleyMin;
    out.trolleyMax = zone.trolleyMax;
    out.craneTrolley = Make(e, &out.craneJib->transform, "Truot", {out.trolleyMin, 0.0f, 0.0f});
    YardLook::Show(out.craneTrolley, YardModels::CraneTrolley());
    out.hookMin = zone.hookMin;
    out.hookMax = zone.hookMax;
    // The rope runs from the trolley to the hook's block: full length when the hook is at the
    // bottom of its travel, none at the top.
    out.craneRope = Make(e, &out.craneTrolley->transform, "Day",
                         {0.0f, zone.hookMax + YardZonePlanner::kHookHalfHeight, 0.0f});
    // The mesh is as long as the hook's full travel, and its y scale gives the share let out. With
    // hookMax -1 and hookMin -5 it is 4 long, and a hook at -3 needs a scale of 0.5.
    YardLook::Show(out.craneRope, YardModels::CraneRope(zone.hookMax - zone.hookMin));
    // The hook starts at hookMax, so no rope is out yet.
    out.craneRope->transform.localScale = {1.0f, 0.0f, 1.0f};
    out.craneHook = Make(e, &out.craneTrolley->transform, "Moc", {0.0f, zone.hookMax, 0.0f});
    YardLook::Show(out.craneHook, YardModels::CraneHook());
    out.craneHook->tag = "crane";
    // Centred on the hook's origin and twice the half height tall, so the box matches the block
    // that the rope's upper end is measured from.
    out.craneHook->AddComponent<eng::BoxCollider>(
        glm::vec3(0.0f), glm::vec3(0.5f, 2.0f * YardZonePlanner::kHookHalfHeight, 0.3f));
    // The load hangs from the hook's own point, so it keeps its place as it is taken.
    out.pickPoint = Make(e, &out.craneHook->transform, "PickPoint", {0.0f, 0.0f, 0.0f});

    out.truck = Make(e, root, fmt::format("Truck{}", z), zone.truckRoute.front());
    YardLook::Show(out.truck, YardModels::Truck(palette.truck));
    YardLook::Shadow(out.truck);
    auto* car = out.truck->AddComponent<TransportCarController>();
    car->executionOrder = StartOrder::kPopups;
    // The waypoints hang from the yard root, not the truck, so they stay put as the truck drives
    // along them. Their order is the route's order.
    for (size_t i = 0; i < zone.truckRoute.size(); ++i) {
        out.truckWaypoints.push_back(
            Make(e, root, fmt::format("TruckPoint{}_{}", z, i), zone.truckRoute[i]));
    }

    // Parented to the root, so the puff stays at the crane's foot and does not turn with the jib.
    eng::GameObject* puff = Smoke(e, root, fmt::format("CraneSmoke{}", z), zone.craneHome,
                                  {0.92f, 0.92f, 0.9f, 0.8f}, 10);
    auto* crane = out.crane->AddComponent<StruckController>();
    crane->executionOrder = StartOrder::kPopups;
    crane->truckObject = out.truck;
    crane->effectSmoke = puff;
    crane->workZone = z;
    crane->TrucXoay = &out.craneJib->transform;
    crane->Truot = &out.craneTrolley->transform;
    crane->Moc = &out.craneHook->transform;
    crane->Day = &out.craneRope->transform;
    // The same limits are in out.trolleyMin to out.hookMax; both copies come from the layout and
    // have to agree.
    crane->minValue = zone.trolleyMin;
    crane->maxValue = zone.trolleyMax;
    crane->minHigh = zone.hookMin;
    crane->maxHigh = zone.hookMax;
    // These starting values repeat how the parts were placed above: trolley at its minimum, hook
    // at the top, rope at zero. Change one and the others must follow, or the first move starts
    // with a jump.
    crane->currentValue = zone.trolleyMin;
    crane->currentHigh = zone.hookMax;

    // Black smoke from the engine house at the jib's tail.
    auto* engine = out.crane->AddComponent<CraneController>();
    // A child of the jib, so the smoke follows the engine house as the jib turns.
    engine->effectKhoiden = Smoke(e, &out.craneJib->transform, "Khoiden", {-1.6f, 0.6f, 0.0f},
                                  {0.18f, 0.18f, 0.2f, 0.75f}, 6);
}

// Needs at least three zones, since the truck routes are taken by index 0 to 2.
void CraneBuilder::Wire(eng::Engine& e, const YardObjects& yard, GameManager* game) {
    auto* trucks = e.CreateGameObject("TruckController")->AddComponent<TruckController>();
    trucks->executionOrder = StartOrder::kPopups;
    // The three lists run in parallel, one entry per zone in yard order. The pointers are copied
    // as they stand, so firstDecor, which BuildZone doesn't set, has to be in place by now.
    for (const ZoneObjects& zone : yard.zones) {
        trucks->listCraneObject.push_back(zone.crane);
        trucks->listPickObject.push_back(zone.pickPoint);
        trucks->listFirstDecor.push_back(zone.firstDecor);
    }
    trucks->listTruckPos = yard.zones[0].truckWaypoints;
    trucks->listTruckPos2 = yard.zones[1].truckWaypoints;
    trucks->listTruckPos3 = yard.zones[2].truckWaypoints;
    // Without a game the registry is still complete; there are just no hooks to fill.
    if (!game) {
        return;
    }
    // The registry is looked up at the moment of the call instead of being captured, so a call
    // made when there is no instance does nothing.
    game->hooks.transportDecor = [](int zone) {
        if (TruckController* registry = TruckController::Instance()) {
            registry->TransportDecor(zone);
        }
    };
    game->hooks.decorComplete = [](int zone) {
        if (TruckController* registry = TruckController::Instance()) {
            registry->DecorComplete(zone);
        }
    };
}

}  // namespace qf

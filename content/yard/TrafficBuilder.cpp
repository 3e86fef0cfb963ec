/*
 * Places the yard's trucks under one Traffic object and hands them, with their routes, to the
 * components that run them. Passing trucks are made here at once, while crossing trucks are passed
 * on as a template and two waypoint lists. The spacing component comes last because it needs both
 * loops, along with the transforms of the zones' trucks.
 */
#include "content/yard/TrafficBuilder.hpp"

#include "content/yard/YardLook.hpp"
#include "content/yard/YardModels.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/traffic/DecorManager.hpp"
#include "game/yard/traffic/EnviController.hpp"
#include "game/yard/traffic/TruckSpacing.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

// Makes one bare marker object for each route point, in route order and in the parent's space.
// Numbering starts at 0, so the first is "PassingTruck1Point0".
std::vector<eng::GameObject*> Waypoints(eng::Engine& e, eng::Transform* parent,
                                        const std::string& name, const TrafficRoute& route) {
    std::vector<eng::GameObject*> out;
    for (size_t i = 0; i < route.points.size(); ++i) {
        eng::GameObject* o = e.CreateGameObject(fmt::format("{}{}", name, i), parent);
        o->transform.localPosition = route.points[i];
        out.push_back(o);
    }
    return out;
}

// The truck's look on a child of its own, which may wait behind the route it is driven along.
void Body(eng::Engine& e, eng::GameObject* truck, glm::vec3 color) {
    eng::GameObject* body = e.CreateGameObject("Body", &truck->transform);
    YardLook::Show(body, YardModels::Truck(color));
    YardLook::Shadow(body);
}

eng::GameObject* TruckAt(eng::Engine& e, eng::Transform* parent, const std::string& name,
                         const TrafficRoute& route) {
    eng::GameObject* truck = e.CreateGameObject(name, parent);
    // A truck with an empty route stays at its parent's origin.
    if (!route.points.empty()) {
        truck->transform.localPosition = route.points.front();
    }
    truck->transform.SetLocalEulerAngles({0.0f, route.yaw, 0.0f});
    Body(e, truck, route.color);
    return truck;
}

}  // namespace

void TrafficBuilder::Build(eng::Engine& e, eng::Transform* root, const YardLayout& y,
                           const std::vector<const eng::GameObject*>& zoneTrucks) {
    eng::GameObject* traffic = e.CreateGameObject("Traffic", root);
    eng::Transform* t = &traffic->transform;

    auto* passing = e.CreateGameObject("EnviController", t)->AddComponent<EnviController>();
    for (size_t i = 0; i < y.passingTrucks.size(); ++i) {
        const TrafficRoute& route = y.passingTrucks[i];
        // The controller's slots and the object names count from 1, the layout from 0:
        // passingTrucks[0] becomes PassingTruck1.
        const int n = static_cast<int>(i) + 1;
        passing->Truck(n) = TruckAt(e, t, fmt::format("PassingTruck{}", n), route);
        passing->TruckPos(n) = Waypoints(e, t, fmt::format("PassingTruck{}Point", n), route);
    }

    auto* crossing = e.CreateGameObject("DecorManager", t)->AddComponent<DecorManager>();
    crossing->panelDecor = &e.CreateGameObject("CrossingTrucks", t)->transform;
    // Copied out of the layout because the template's function keeps it and can run after this
    // call has returned. There is one template, so each truck made from it has the first route's
    // colour.
    const glm::vec3 colour = y.crossingTrucks[0].color;
    crossing->truckTemplate = eng::Prefab{"CrossingTruck", [colour](eng::Engine& engine) {
                                              eng::GameObject* truck =
                                                  engine.CreateGameObject("CrossingTruck");
                                              Body(engine, truck, colour);
                                              return truck;
                                          }};
    crossing->listTruck3Pos = Waypoints(e, t, "CrossingTruck1Point", y.crossingTrucks[0]);
    crossing->listTruck4Pos = Waypoints(e, t, "CrossingTruck2Point", y.crossingTrucks[1]);

    auto* spacing = traffic->AddComponent<TruckSpacing>();
    spacing->loops = {passing, crossing};
    for (const eng::GameObject* truck : zoneTrucks) {
        // Null entries are skipped, so a caller can pass a zone that has no truck.
        if (truck) {
            spacing->fixed.push_back(&truck->transform);
        }
    }
}

}  // namespace qf

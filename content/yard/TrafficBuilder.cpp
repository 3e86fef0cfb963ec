/*
 * Builds the yard's moving trucks and hands them to the two components that drive them. Passing
 * trucks are made here, one object per route, and given to EnviController with their waypoints.
 * Crossing trucks are not made here: DecorManager gets a template, a parent for them and two
 * waypoint lists. Everything hangs under one "Traffic" object, so route points count in its frame.
 */
#include "content/yard/TrafficBuilder.hpp"

#include "content/yard/YardLook.hpp"
#include "content/yard/YardModels.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/traffic/DecorManager.hpp"
#include "game/yard/traffic/EnviController.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

// Makes one empty object per route point, in route order, so the list index is the order along the
// route. The index also ends the name: "PassingTruck1Point" gives "PassingTruck1Point0",
// "PassingTruck1Point1" and so on. An empty route gives an empty list.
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

// Stands the truck on the route's first point, in the same parent frame as the waypoints, so it
// starts exactly on waypoint 0. An empty route has no front element to read, so the truck then
// keeps its initial position.
eng::GameObject* TruckAt(eng::Engine& e, eng::Transform* parent, const std::string& name,
                         const TrafficRoute& route) {
    eng::GameObject* truck = e.CreateGameObject(name, parent);
    if (!route.points.empty()) {
        truck->transform.localPosition = route.points.front();
    }
    truck->transform.SetLocalEulerAngles({0.0f, route.yaw, 0.0f});
    YardLook::Show(truck, YardModels::Truck(route.color));
    YardLook::Shadow(truck);
    return truck;
}

}  // namespace

void TrafficBuilder::Build(eng::Engine& e, eng::Transform* root, const YardLayout& y) {
    eng::GameObject* traffic = e.CreateGameObject("Traffic", root);
    eng::Transform* t = &traffic->transform;

    auto* passing = e.CreateGameObject("EnviController", t)->AddComponent<EnviController>();
    for (size_t i = 0; i < y.passingTrucks.size(); ++i) {
        const TrafficRoute& route = y.passingTrucks[i];
        // EnviController counts its trucks from 1, the layout from 0: entry 0 becomes Truck(1) and
        // "PassingTruck1".
        const int n = static_cast<int>(i) + 1;
        passing->Truck(n) = TruckAt(e, t, fmt::format("PassingTruck{}", n), route);
        passing->TruckPos(n) = Waypoints(e, t, fmt::format("PassingTruck{}Point", n), route);
    }

    auto* crossing = e.CreateGameObject("DecorManager", t)->AddComponent<DecorManager>();
    crossing->panelDecor = &e.CreateGameObject("CrossingTrucks", t)->transform;
    // Copied out of the layout because the template's lambda can run after this call, when the
    // layout may be gone. Both crossing routes share this one template, so only the first route's
    // colour is used.
    const glm::vec3 colour = y.crossingTrucks[0].color;
    crossing->truckTemplate = eng::Prefab{"CrossingTruck", [colour](eng::Engine& engine) {
                                              eng::GameObject* truck =
                                                  engine.CreateGameObject("CrossingTruck");
                                              YardLook::Show(truck, YardModels::Truck(colour));
                                              YardLook::Shadow(truck);
                                              return truck;
                                          }};
    crossing->listTruck3Pos = Waypoints(e, t, "CrossingTruck1Point", y.crossingTrucks[0]);
    crossing->listTruck4Pos = Waypoints(e, t, "CrossingTruck2Point", y.crossingTrucks[1]);
}

}  // namespace qf

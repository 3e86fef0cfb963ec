#pragma once
#include "content/yard/ShipBlueprint.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <string>
#include <vector>

namespace qf {

// An axis-aligned patch of ground or water, on the y = 0 plane.
struct GroundRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    glm::vec3 color{1.0f};
};

// Something standing in place: a gantry crane, a parked truck, a container stack, a bollard.
struct PropPlacement {
    enum class Kind { GantryCrane, Truck, Containers, Bollard, Tree, Lamp };
    Kind kind = Kind::Bollard;
    glm::vec3 position{0.0f};
    float yaw = 0.0f;  // degrees about +y
    glm::vec3 color{1.0f};
};

// The colours of one map's yard.
struct YardPalette {
    glm::vec3 water{0.16f, 0.52f, 0.86f};
    glm::vec3 waterDeep{0.10f, 0.38f, 0.74f};
    glm::vec3 quay{0.93f, 0.82f, 0.58f};
    glm::vec3 slipway{0.74f, 0.70f, 0.64f};
    glm::vec3 road{0.44f, 0.45f, 0.50f};
    glm::vec3 roadLine{0.98f, 0.92f, 0.40f};
    glm::vec3 crane{0.97f, 0.50f, 0.10f};
    glm::vec3 truck{0.20f, 0.55f, 0.90f};
    glm::vec3 workshopWall{0.90f, 0.88f, 0.82f};
    glm::vec3 workshopRoof{0.20f, 0.45f, 0.70f};
    glm::vec3 workerSuit{0.20f, 0.42f, 0.80f};
    glm::vec3 hardHat{1.0f, 0.85f, 0.10f};
    glm::vec3 saleGround{0.62f, 0.80f, 0.50f};
};

// One work zone: where its hull, workshop, decor dock, crane and truck stand, and its hull.
struct ZoneLayout {
    glm::vec3 shipPosition{0.0f};
    glm::vec3 workshopPosition{0.0f};
    glm::vec3 decorDock{0.0f};
    glm::vec3 craneHome{0.0f};
    // The zone truck's waypoints, the last two being its last leg to the dock.
    std::vector<glm::vec3> truckRoute;
    // The crane: the jib's height on its tower, the trolley's travel along the jib (local x,
    // 0.1 of it over the dock and 0.8 over the ship's centre line once turned) and the hook's
    // under the trolley (local y; the top at 1, the dock's load at 0.35, the deck at 0.9).
    float jibHeight = 9.0f;
    float trolleyMin = 1.0f;
    float trolleyMax = 7.0f;
    float hookMin = -6.8f;
    float hookMax = -0.8f;
    glm::vec3 cameraFocus{0.0f};
    // Where a locked zone shows its fence and padlock.
    glm::vec3 lockPosition{0.0f};
    ShipBlueprint ship;
};

// Where the sale yard stands: its ground, the single test place and the way out to sea.
// A launched ship waits at its zone's waiting point on a launch platform, goes out through its
// zone's gate to the channel (the test place's z), along the channel to the test place, and
// sails away along the sail route.
struct SaleYardLayout {
    GroundRect ground;
    // Per zone, where a launched ship waits for the test place.
    std::array<glm::vec3, 3> waitingPoints{};
    // Per zone, the middle of the gate between the waiting point and the channel.
    std::array<glm::vec3, 3> gates{};
    float gateWidth = 7.0f;
    glm::vec3 testPlace{0.0f};
    // How far each jetty of the test berth stands from its middle, along x: the ship lies along
    // x there, so the jetties stand clear of the longest hull's bow and stern.
    float berthHalfWidth = 4.0f;
    // Where the tester stands during a test, and the way it faces (degrees about +y).
    glm::vec3 testerPlace{0.0f};
    float testerYaw = 0.0f;
    glm::vec3 saleHouse{0.0f};
    std::vector<glm::vec3> sailRoute;
    // Entry 0: where customers appear; entry 1: where the customer of the test place stops.
    std::vector<glm::vec3> customerPath;
    // Boardwalks out to the test place's berth, drawn a little above the water.
    std::vector<GroundRect> piers;
    // The ship's side the push boat lies along (+1 starboard, -1 port): the camera's side once
    // the ship has turned its bow along the channel.
    float pushBoatSide = 1.0f;
};

// A truck that drives through the yard for atmosphere: its waypoints, the heading the scene
// gives it and its cab's colour.
struct TrafficRoute {
    std::vector<glm::vec3> points;
    float yaw = 0.0f;
    glm::vec3 color{1.0f};
};

// One map's whole yard as data: the zones, ground and water, the props standing in place, the
// sale yard and the camera. YardBuilder turns it into scene objects.
struct YardLayout {
    int map = 0;
    std::string name;
    YardPalette palette;
    std::array<ZoneLayout, 3> zones;
    std::vector<GroundRect> water;
    std::vector<GroundRect> ground;  // quay, slipways, roads, in drawing order
    std::vector<PropPlacement> props;
    SaleYardLayout saleYard;
    // The passing trucks (the first turns to face -z itself, with three waypoints) and the two
    // made from one template that cross the yard slowly (the first facing -z, the second +z;
    // both in the first one's colour).
    std::array<TrafficRoute, 4> passingTrucks;
    std::array<TrafficRoute, 2> crossingTrucks;
    // The yard camera's fixed angles (degrees) and how far back it stands from a focus point.
    glm::vec3 cameraEuler{50.0f, -35.0f, 0.0f};
    float cameraDistance = 40.0f;
    // What the camera may show, on the ground plane.
    glm::vec3 cameraBoundsMin{0.0f};
    glm::vec3 cameraBoundsMax{0.0f};
};

}  // namespace qf

#pragma once
#include <array>
#include <memory>
#include <vector>

namespace eng {
class Camera;
class Canvas;
class GameObject;
class Mesh;
}  // namespace eng

namespace qf {

class WorkshopLook;
class ZoneLook;

// What the yard builder made for one work zone, for the managers that drive it.
struct ZoneObjects {
    eng::GameObject* workshop = nullptr;
    WorkshopLook* workshopLook = nullptr;
    std::vector<std::shared_ptr<eng::Mesh>> workshopLooks;
    ZoneLook* zoneLook = nullptr;
    eng::GameObject* lockObject = nullptr;
    // The zone crane: base on its rails, slewing jib, trolley, hook, rope and the hook's pick
    // point; trolley travel on the jib's local x and hook travel on the trolley's local y.
    eng::GameObject* crane = nullptr;
    eng::GameObject* craneJib = nullptr;
    eng::GameObject* craneTrolley = nullptr;
    eng::GameObject* craneHook = nullptr;
    eng::GameObject* craneRope = nullptr;
    eng::GameObject* pickPoint = nullptr;
    float trolleyMin = 0.0f;
    float trolleyMax = 0.0f;
    float hookMin = 0.0f;
    float hookMax = 0.0f;
    eng::GameObject* truck = nullptr;
    std::vector<eng::GameObject*> truckWaypoints;
    eng::GameObject* decorDock = nullptr;
    eng::GameObject* firstDecor = nullptr;
    eng::GameObject* coinBlast = nullptr;
    eng::GameObject* cameraMarker = nullptr;
    eng::GameObject* speedEffect = nullptr;
};

// The sale yard's markers: waiting points, the test place, the sale house and the routes.
struct SaleYardObjects {
    eng::GameObject* ground = nullptr;
    std::array<eng::GameObject*, 3> waitingPoints{};
    eng::GameObject* testPlace = nullptr;
    eng::GameObject* saleHouse = nullptr;
    std::vector<eng::GameObject*> sailRoute;
    std::vector<eng::GameObject*> customerPath;
};

// Everything the yard builder made that the yard's managers are wired to.
struct YardObjects {
    eng::GameObject* root = nullptr;
    eng::Camera* camera = nullptr;
    eng::Canvas* effectsCanvas = nullptr;
    std::array<ZoneObjects, 3> zones;
    SaleYardObjects saleYard;
};

}  // namespace qf

#include "content/ui/YardHudWorld.hpp"

#include "content/yard/YardObjects.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/ZoneLook.hpp"

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace content {

HudWorld YardHudWorld::From(eng::Engine& engine, const qf::YardObjects& yard) {
    HudWorld world;
    eng::GameObject* camera = yard.camera ? yard.camera->gameObject : nullptr;
    world.camera = camera;
    world.saleHouse = yard.saleYard.saleHouse;
    const qf::ZoneObjects& first = yard.zones[0];
    for (size_t z = 0; z < yard.zones.size(); ++z) {
        const qf::ZoneObjects& source = yard.zones[z];
        HudWorld::Zone& zone = world.zones[z];
        zone.workshop = source.workshop;
        if (source.zoneLook) {
            zone.zoneObject = source.zoneLook->gameObject;
            zone.unlockedLook = source.zoneLook->unlockedLook;
            zone.lockedLook = source.zoneLook->lockedLook;
            zone.lock = source.zoneLook->lockAnimator;
        }
        // The view centres the hull (the zone's ground sits under it), not the yard camera's
        // resting focus, which also takes in the crane and the workshop.
        eng::GameObject* subject = zone.zoneObject ? zone.zoneObject : source.cameraMarker;
        if (!camera || !subject || !first.cameraMarker) {
            continue;
        }
        // The camera keeps its angle and its distance from what it looks at.
        const eng::Transform& view = camera->transform;
        const float distance =
            glm::distance(view.Position(), first.cameraMarker->transform.Position());
        const float zoneZoom = yard.camera->orthographicSize * kZoneZoomFactor;
        const glm::vec3 place = subject->transform.Position() - view.Forward() * distance -
                                view.Up() * (2.0f * zoneZoom * kZoneRaise);
        eng::GameObject* marker =
            engine.CreateGameObject(fmt::format("CameraZoneView{}", z), view.Parent());
        marker->transform.SetPosition(place);
        zone.cameraPos = marker;
    }
    return world;
}

}  // namespace content

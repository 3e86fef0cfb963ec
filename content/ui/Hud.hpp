#pragma once
#include <glm/vec3.hpp>

#include <array>

namespace eng {
class Animator;
class Engine;
class GameObject;
}  // namespace eng

namespace qf {
class GameManager;
class GameUIManager;
struct YardObjects;
}  // namespace qf

namespace content {

// The yard objects the HUD and the crew are attached to, made by the yard's own builder.
struct HudWorld {
    // One work zone of the map.
    struct Zone {
        // The workshop building: tapped to open the zone's upgrades.
        eng::GameObject* workshop = nullptr;
        glm::vec3 workshopTapSize{6.0f, 5.0f, 6.0f};
        // The zone's ground with its locked and unlocked looks and the padlock: tapped to buy it.
        eng::GameObject* zoneObject = nullptr;
        eng::GameObject* unlockedLook = nullptr;
        eng::GameObject* lockedLook = nullptr;
        eng::Animator* lock = nullptr;
        glm::vec3 zoneTapSize{10.0f, 4.0f, 16.0f};
        // Where the camera looks at the zone from.
        eng::GameObject* cameraPos = nullptr;
    };
    // The yard camera (its object carries the camera).
    eng::GameObject* camera = nullptr;
    std::array<Zone, 3> zones;
    // The sale yard's house, where the sale captain stands; null in a yard without one.
    eng::GameObject* saleHouse = nullptr;
};

// Builds the yard's HUD on its own canvas: the money and level bar at the top, the bottom menu,
// the zone upgrade popup with its rows, the reward popups and the menu's popups; attaches the
// crew (workshops, zone locks, captain slots) to the world objects; and wires all of it to the
// yard's managers. Call it from the yard scene's builder, after the managers exist.
void BuildHud(eng::Engine& engine, const HudWorld& world, qf::GameUIManager* ui,
              qf::GameManager* game);
// The same over a yard built by the yard builder; the zone views zoom as the yard camera does.
void BuildHud(eng::Engine& engine, const qf::YardObjects& yard, qf::GameUIManager* ui,
              qf::GameManager* game);

}  // namespace content

/*
 * Sets up the yard's crew: an OperatorManager on its own object, controllers and tap colliders
 * added to the workshops and zones of the given world, and a marker for each captain slot. The
 * world's objects already exist and are only extended here; a missing workshop, zone, lock, sale
 * house or camera is tolerated. The manager's lists are filled in a fixed order, because their
 * indices stand for zones and slots. Workshops and zones share one HUD reference, upgrade popup
 * and DataManager.
 */
#include "content/ui/CrewBuilder.hpp"

#include "content/yard/CaptainTemplate.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/ZoneController.hpp"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace content {

namespace {

// Turns an existing workshop object into a tappable one. The collider's centre is raised by half
// its height so that its base sits at the object's origin: a height of 6 puts the centre at y = 3.
qf::OperatorController* BuildWorkshop(eng::GameObject* workshop, int zone, glm::vec3 size) {
    auto* building = workshop->AddComponent<qf::OperatorController>();
    building->zone = zone;
    // Tapped only: no trigger ever needs to meet it.
    workshop->AddComponent<eng::BoxCollider>(glm::vec3(0.0f, size.y * 0.5f, 0.0f), size)->contacts =
        false;
    // A pop when tapped, a short nod when its popup closes.
    auto* anim = workshop->AddComponent<eng::Animator>();
    anim->AddState("idle", eng::ClipLibrary::Still());
    anim->AddState("selectnha2", eng::ClipLibrary::Pop(1.12f, 0.3f));
    anim->AddState("arrow", eng::ClipLibrary::Pop(1.05f, 0.25f));
    building->anim = anim;
    return building;
}

// Makes a zone's ground tappable and gives its controller both looks and the lock. The lock may be
// null, but zoneObject must not be; Build checks that before calling.
qf::ZoneController* BuildZone(const HudWorld::Zone& source, int zone) {
    auto* ground = source.zoneObject->AddComponent<qf::ZoneController>();
    ground->zone = zone;
    ground->unlockedLook = source.unlockedLook;
    ground->lockedLook = source.lockedLook;
    ground->lockObject = source.lock;
    if (source.lock) {
        for (const char* state : {"idle", "lock_ready"}) {
            // States are added only where the lock lacks them, so clips it already has are kept
            // and the controller can count on all three names.
            if (!source.lock->HasState(state)) {
                source.lock->AddState(state, eng::ClipLibrary::Still());
            }
        }
        if (!source.lock->HasState("unlock")) {
            source.lock->AddState("unlock", eng::ClipLibrary::Vanish(0.6f));
        }
    }
    source.zoneObject
        ->AddComponent<eng::BoxCollider>(glm::vec3(0.0f, source.zoneTapSize.y * 0.5f, 0.0f),
                                         source.zoneTapSize)
        ->contacts = false;  // tapped only
    return ground;
}

}  // namespace

qf::OperatorManager* CrewBuilder::Build(eng::Engine& engine, const HudWorld& world,
                                        const eng::WeakRef<qf::YardHud>& hud,
                                        qf::PopupUpgrade* zonePopup, qf::DataManager* data) {
    eng::GameObject* holder = engine.CreateGameObject("OperatorManager");
    auto* crew = holder->AddComponent<qf::OperatorManager>();
    crew->hud = hud;
    crew->executionOrder = qf::StartOrder::kOperatorManager;
    // Zones are numbered from 1 but stored from 0. A missing workshop or zone still adds a null
    // entry, so zone 2 stays at index 1 in both lists; code reading them must check for null.
    for (int z = 0; z < 3; ++z) {
        const HudWorld::Zone& zone = world.zones[static_cast<size_t>(z)];
        crew->listOperators.push_back(
            zone.workshop ? BuildWorkshop(zone.workshop, z + 1, zone.workshopTapSize) : nullptr);
        crew->listZone.push_back(zone.zoneObject ? BuildZone(zone, z + 1) : nullptr);
        if (qf::OperatorController* building = crew->listOperators.back()) {
            building->hud = hud;
            building->zonePopup = zonePopup;
            building->dataManager = data;
        }
        if (qf::ZoneController* ground = crew->listZone.back()) {
            ground->hud = hud;
            ground->zonePopup = zonePopup;
            ground->dataManager = data;
        }
    }
    // The foremen stand beside their workshop's door, the sale captain beside the sale house.
    crew->captainTemplate = qf::CaptainTemplate::Make();
    crew->listBoostNames = {"Speed", "Income"};
    for (int slot = 0; slot < kCaptainSlots; ++slot) {
        eng::GameObject* marker =
            engine.CreateGameObject(fmt::format("CaptainSlot{}", slot), &holder->transform);
        // Slots 0 to 2 belong to the workshops of zones 1 to 3, and slot 3 to the sale house.
        eng::GameObject* beside =
            slot < 3 ? world.zones[static_cast<size_t>(slot)].workshop : world.saleHouse;
        if (beside) {
            // The offset is added as it is, not turned with the building: a workshop at (10, 0, 5)
            // puts its foreman at (3.6, 0, 9).
            marker->transform.SetPosition(beside->transform.Position() +
                                          (slot < 3 ? kForemanOffset : kSaleCaptainOffset));
        }
        // Captains face the yard camera.
        if (world.camera) {
            const glm::vec3 f = world.camera->transform.Forward();
            // A camera looking straight down has no horizontal direction to face, so the marker
            // then keeps its rotation.
            if (f.x * f.x + f.z * f.z > 1e-6f) {
                // The yaw turns the marker's +Z against the camera's view and ignores its tilt.
                // With f.x = f.z = -0.5 it is atan2(0.5, 0.5), or 45 degrees.
                marker->transform.localRotation =
                    glm::angleAxis(std::atan2(-f.x, -f.z), glm::vec3(0.0f, 1.0f, 0.0f));
            }
        }
        // One marker serves as both the captain's place and its parent. It is added even when its
        // building is missing, so both lists keep one entry per slot.
        crew->listCaptainPos.push_back(marker);
        crew->listParentCaptain.push_back(marker);
    }
    return crew;
}

}  // namespace content

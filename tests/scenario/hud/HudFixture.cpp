/*
 * Builds a small yard with the real HUD and turns clicks on buttons and presses on the ground into
 * screen taps. The constructor fills the economy table, PrepareEngine registers a scene builder,
 * and StartYard stores the saved values before it loads that scene. The builder reads table, map
 * and buildExtra through the fixture when it runs, so a test changes them before StartYard. The
 * input helpers need the loaded scene, since they work from its camera and its laid out buttons.
 */
#include "tests/scenario/hud/HudFixture.hpp"

#include "content/ui/Hud.hpp"
#include "content/yard/ShipTemplateBuilder.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/gfx/Mesh.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/WorkshopLook.hpp"

#include <stdexcept>

namespace qf::test {

namespace {

ShipBlueprint SmallHull() {
    ShipBlueprint s;
    s.name = "Hull";
    s.partCounts = {2, 2, 2, 2, 2, 2};
    s.decor = {{"Cabin", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}};
    return s;
}

// Zones count from 1, with zone 2 in the middle: zone 1 gives 12 × (1 − 2) = −12 and zone 3 gives
// 12.
float ZoneX(int zone) {
    return 12.0f * static_cast<float>(zone - 2);
}

}  // namespace

HudFixture::HudFixture() {
    // Rows are added in level order, so a row's index is its level: row 5 costs 500 and row 0
    // nothing.
    for (int level = 0; level < kRows; ++level) {
        const float cost = 100.0f * static_cast<float>(level);
        UpgradeSpeed speed;
        speed.level = level;
        speed.speed = 1.0f;
        speed.cost1 = speed.cost2 = speed.cost3 = speed.cost4 = speed.cost5 = speed.cost6 = cost;
        table.Upgrade_Speed.push_back(speed);
        UpgradeIncome income;
        income.level = level;
        income.income1 = income.income2 = income.income3 = 100.0f;
        income.income4 = income.income5 = income.income6 = 100.0f;
        income.cost1 = income.cost2 = income.cost3 = income.cost4 = income.cost5 = income.cost6 =
            cost;
        table.Upgrade_Income.push_back(income);
        UpgradeWorker worker;
        worker.level = level;
        // Level 1 gives 1 worker, level 4 gives 1.75 and level 5 gives 2, the first new whole one.
        worker.worker = 1.0f + 0.25f * static_cast<float>(level - 1);
        worker.cost1 = worker.cost2 = worker.cost3 = worker.cost4 = worker.cost5 = worker.cost6 =
            cost;
        table.Upgrade_Worker.push_back(worker);
    }
    // Entries 1 and 2 repeat kZone2Price and kZone3Price by hand; change them together.
    const float unlock[6] = {0.0f, 1000.0f, 5000.0f, 0.0f, 1.0e6f, 1.0e7f};
    for (int g = 0; g < 6; ++g) {
        table.Unlock_Data.push_back(UnlockData{g, unlock[g]});
    }
    table.Constant.push_back(Constant{});
}

glm::vec3 HudFixture::WorkshopPosition(int zone) {
    return {ZoneX(zone), 0.0f, -8.0f};
}

glm::vec3 HudFixture::ZonePosition(int zone) {
    return {ZoneX(zone), 0.0f, 4.0f};
}

void HudFixture::PrepareEngine(eng::Engine& fresh) {
    fresh.scenes.Register(kSceneIndex, "hud yard", [this](eng::Engine& e) {
        LoadingManager::CreateHolder(e, map);
        eng::GameObject* cameraObject = e.CreateGameObject("Camera");
        cameraObject->tag = "MainCamera";
        // The camera looks down at 45 degrees on the middle of the yard; PressAt projects its
        // world points through it.
        cameraObject->transform.localPosition = {0.0f, 30.0f, -30.0f};
        cameraObject->transform.LookAt({0.0f, 0.0f, 0.0f});
        cameraObject->AddComponent<eng::Camera>()->orthographicSize = 14.0f;
        eng::Canvas* effects = eng::Canvas::Create(e, "Effects", 5);

        const Managers m = BuildManagers(e, table, effects->transform, kCoinGold);
        GameUIManager* ui = m.ui;
        GameManager* game = m.game;

        content::HudWorld world;
        world.camera = cameraObject;
        // z counts from 1 like the position helpers, while idship, look->zone and world.zones
        // count from 0: zone 3 is stored at index 2.
        for (int z = 1; z <= 3; ++z) {
            qf::Ship record;
            record.idship = z - 1;
            record.ShipModel = ShipTemplateBuilder::Make(SmallHull());
            game->shipData.ship.push_back(record);
            // Ships start 40 behind their zone's ground and the docks stand 60 behind it, at z =
            // 44 and z = 64, clear of the points the tests press.
            game->listPosInstantiateShipWork.push_back(ZonePosition(z) + glm::vec3(0, 0, 40));
            eng::GameObject* dock = e.CreateGameObject("Dock");
            dock->transform.localPosition = ZonePosition(z) + glm::vec3(0, 0, 60);
            game->listPosInstantiateDecorShipWork.push_back(dock);

            content::HudWorld::Zone& zone = world.zones[static_cast<size_t>(z - 1)];
            zone.workshop = e.CreateGameObject("Workshop");
            zone.workshop->transform.localPosition = WorkshopPosition(z);
            auto* look = zone.workshop->AddComponent<WorkshopLook>();
            look->zone = z - 1;
            look->model = zone.workshop;
            // Three separate meshes, though empty, so that the looks can be told apart by pointer.
            look->looks = {std::make_shared<eng::Mesh>(), std::make_shared<eng::Mesh>(),
                           std::make_shared<eng::Mesh>()};
            zone.zoneObject = e.CreateGameObject("ZoneLock");
            zone.zoneObject->transform.localPosition = ZonePosition(z);
            zone.unlockedLook = e.CreateGameObject("Unlocked", &zone.zoneObject->transform);
            zone.lockedLook = e.CreateGameObject("Locked", &zone.zoneObject->transform);
            // The padlock hangs under the locked look, so hiding that look hides it too.
            eng::GameObject* padlock = e.CreateGameObject("Padlock", &zone.lockedLook->transform);
            zone.lock = padlock->AddComponent<eng::Animator>();
            zone.lock->AddState("idle", eng::ClipLibrary::Still());
            zone.lock->AddState("lock_ready", eng::ClipLibrary::Pulse());
            zone.cameraPos = e.CreateGameObject("CameraZone");
            // The same offset from the zone's ground as the main camera has from the middle of the
            // yard.
            zone.cameraPos->transform.localPosition = ZonePosition(z) + glm::vec3(0, 30, -30);
        }
        world.saleHouse = e.CreateGameObject("SaleHouse");
        world.saleHouse->transform.localPosition = kSaleHouse;
        // Comes after the zones and the sale house, because the HUD is handed the finished world;
        // buildExtra follows and can find the HUD's objects.
        content::BuildHud(e, world, ui, game);
        if (buildExtra) {
            buildExtra(e);
        }
    });
}

// Values are written in list order, so the last one wins for a repeated key. A second call after a
// restart writes them again over what the game has stored since; clear the lists first to keep the
// game's own values.
void HudFixture::StartYard() {
    for (const auto& [key, value] : savedInts) {
        store->SetInt(key, value);
    }
    for (const auto& [key, value] : savedFloats) {
        store->SetFloat(key, value);
    }
    LoadScene(kSceneIndex);
    StepFrames(1);
}

OperatorManager* HudFixture::Crew() const {
    return OperatorManager::Instance();
}
PopupUpgrade* HudFixture::Popup() const {
    return PopupUpgrade::Instance();
}

UpgradeController* HudFixture::Row(int zone, int kind) const {
    // Both indexes are used as given, without a shift, and at() throws when one is out of range.
    return Ui()->listListUpgrade.at(static_cast<size_t>(zone)).at(static_cast<size_t>(kind));
}

// Throws for a null or hidden button, as a tap on its spot would land on something else and the
// test would go on with a false result.
void HudFixture::Click(const eng::Button* button) {
    if (!button || !button->gameObject->ActiveInHierarchy()) {
        throw std::logic_error("the button to click is not shown");
    }
    const auto* rect = button->gameObject->GetComponent<eng::RectTransform>();
    Tap(rect->ScreenBounds().Center());
}

void HudFixture::PressAt(const glm::vec3& world, int frames) {
    // The screen point is taken once, so press and release share a spot even if the camera moves
    // while the press is held.
    const glm::vec2 at(eng::Camera::Main(*engine)->WorldToScreenPoint(world));
    Press(at);
    StepFrames(frames);
    Release(at);
    StepFrames(1);
}

void HudFixture::PressZone(int zone, int frames) {
    // Aims one unit above the zone's origin: for zone 2 at (0, 1, 4).
    PressAt(ZonePosition(zone) + glm::vec3(0, 1, 0), frames);
}

void HudFixture::PressWorkshop(int zone, int frames) {
    PressAt(WorkshopPosition(zone) + glm::vec3(0, 1, 0), frames);
}

void HudFixture::OpenWorkshop(int zone) {
    // One frame is the shortest press, a tap and not a hold.
    PressWorkshop(zone, 1);
    StepSeconds(0.4);
}

}  // namespace qf::test

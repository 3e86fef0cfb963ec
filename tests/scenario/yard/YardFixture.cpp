/*
 * Builds a small yard in code for the scenario tests. The constructor fills a flat economy table
 * and three small hulls, PrepareEngine registers a scene builder that reads them, and StartYard
 * writes the saved values and loads that scene. Since the builder runs at load, a test can still
 * change the table, the ships or savedInts between construction and StartYard. During play the
 * hooks write zone numbers into the fixture's lists, where tests read them.
 */
#include "tests/scenario/yard/YardFixture.hpp"

#include "content/yard/ShipTemplateBuilder.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkerController.hpp"

namespace qf::test {

namespace {

// The six counts are the parts of each kind in building order. The ship's thresholds are their
// running sums, so {2, 1, 2, 1, 2, 1} gives 2, 3, 5, 6, 8 and nine parts in all.
ShipBlueprint SmallHull(const char* name, std::array<int, 6> counts) {
    ShipBlueprint s;
    s.name = name;
    s.partCounts = counts;
    s.decor = {{"Cabin", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
               {"Mast", {0.0f, 4.0f, 1.0f}, {0.2f, 2.0f, 0.2f}, {1.0f, 1.0f, 1.0f}}};
    return s;
}

}  // namespace

YardFixture::YardFixture() {
    // The rows run from 0 to 30 and each sits at the index of its own level. Row 0 is needed too,
    // because speed is read from the row below the level.
    for (int level = 0; level <= 30; ++level) {
        UpgradeSpeed speed;
        speed.level = level;
        speed.speed = 1.0f;
        table.Upgrade_Speed.push_back(speed);
        UpgradeIncome income;
        income.level = level;
        income.income1 = income.income2 = income.income3 = 100.0f;
        income.income4 = income.income5 = income.income6 = 100.0f;
        table.Upgrade_Income.push_back(income);
        UpgradeWorker worker;
        worker.level = level;
        // The worker count equals the level, so a test picks its number of workers by saving a
        // levelWorker value.
        worker.worker = static_cast<float>(level);
        table.Upgrade_Worker.push_back(worker);
    }
    table.Constant.push_back(Constant{});
    // HullA has nine parts, with single ones among them, so a test soon reaches a high part. The
    // other two have twelve.
    ships = {SmallHull("HullA", {2, 1, 2, 1, 2, 1}), SmallHull("HullB", {2, 2, 2, 2, 2, 2}),
             SmallHull("HullC", {2, 2, 2, 2, 2, 2})};
}

void YardFixture::PrepareEngine(eng::Engine& fresh) {
    // This only registers the builder. It captures the fixture itself, not copies, so it sees the
    // table and ships as they are when the scene loads.
    fresh.scenes.Register(kSceneIndex, "test yard", [this](eng::Engine& e) {
        LoadingManager::CreateHolder(e, 0);
        eng::GameObject* cameraObject = e.CreateGameObject("Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform.localPosition = {0.0f, 30.0f, -20.0f};
        // LookAt works from the camera's position, so the position has to be set first.
        cameraObject->transform.LookAt({0.0f, 0.0f, 0.0f});
        cameraObject->AddComponent<eng::Camera>()->orthographicSize = 12.0f;
        eng::Canvas* hud = eng::Canvas::Create(e, "Hud");

        const Managers m = BuildManagers(e, table, hud->transform);
        GameManager* game = m.game;
        m.ui->popupEarning = e.CreateGameObject("PopupEarning");
        m.ui->popupEarning->SetActive(false);
        m.ui->offlineIncome = m.ui->popupEarning->AddComponent<eng::Text>();
        // The zones stand 20 apart along x, at 0, 20 and 40, with their docks at 6, 26 and 46. The
        // index z ties together the ship record, the hull's place and the dock, so all three lists
        // must grow in step.
        for (int z = 0; z < 3; ++z) {
            qf::Ship record;
            record.idship = z;
            record.ShipModel = ShipTemplateBuilder::Make(ships[z]);
            game->shipData.ship.push_back(record);
            game->listPosInstantiateShipWork.push_back({20.0f * static_cast<float>(z), 0.0f, 0.0f});
            eng::GameObject* dock = e.CreateGameObject("Dock");
            dock->transform.localPosition = {20.0f * static_cast<float>(z) + 6.0f, 0.0f, -4.0f};
            game->listPosInstantiateDecorShipWork.push_back(dock);
        }
        game->hooks.transportDecor = [this](int zone) { decorRequests.push_back(zone); };
        game->hooks.shipLaunched = [this](int zone) { launches.push_back(zone); };
        // Called last, so an override finds the managers, the ship records and the hooks in place.
        BuildExtra(e, game);
    });
}

void YardFixture::StartYard() {
    // The values go in before the load, because the managers read the store while the yard starts
    // up.
    for (const auto& [key, value] : savedInts) {
        store->SetInt(key, value);
    }
    LoadScene(kSceneIndex);
}

// Gives null for an index outside the zone's list, which lets tests poll for a worker that has not
// come yet. The zone itself must exist and the yard must be loaded.
WorkerController* YardFixture::Worker(int zone, int i) const {
    const auto& list = Game()->listListWorker[static_cast<size_t>(zone)];
    if (i < 0 || i >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<size_t>(i)]->GetComponent<WorkerController>();
}

}  // namespace qf::test

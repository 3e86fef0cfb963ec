/*
 * Sets up a small, predictable sale yard for the scenario tests and gives them short calls to
 * drive and inspect it. The constructor fills the upgrade tables from simple formulas, and
 * BuildExtra places the yard's points and joins the sale manager to the HUD, the upgrade popup and
 * the launch hook. The other methods act on the running game: a launch enters through the hook,
 * which records the zone and hands it to the sale manager.
 */
#include "tests/scenario/sale/SaleFixture.hpp"

#include "content/sale/SaleYardBuilder.hpp"
#include "content/ui/SaleUpgradePopupBuilder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/YardSummary.hpp"

namespace qf::test {

SaleFixture::SaleFixture() {
    table.Constant.front().testing_time = static_cast<int>(kTestingTime);
    for (int level = 0; level <= 10; ++level) {
        UpgradeSpeedTest speed;
        speed.level = level;
        // Levels 0 and 1 both run at speed 1 and each further level adds 0.5, so level 2 gives 1.5
        // and level 10 gives 5.5.
        speed.speed = level <= 1 ? 1.0f : 1.0f + 0.5f * static_cast<float>(level - 1);
        speed.cost1 = 100.0f * static_cast<float>(level + 1);
        speed.cost2 = 1000.0f * static_cast<float>(level + 1);
        table.Upgrade_Speed_Test.push_back(speed);
    }
    for (int level = 0; level <= 20; ++level) {
        UpgradeIncomeTest income;
        income.level = level;
        // Income is the same at every level, so tests can count sales by dividing the money gained
        // by kSalePrice.
        income.income1 = static_cast<float>(kSalePrice);
        income.income2 = static_cast<float>(2.0 * kSalePrice);
        income.cost1 = 10.0f * static_cast<float>(level + 1);
        income.cost2 = 20.0f * static_cast<float>(level + 1);
        table.Upgrade_Income_Test.push_back(income);
    }
}

void SaleFixture::BuildExtra(eng::Engine& e, GameManager* game) {
    YardLayout y;
    for (int z = 0; z < 3; ++z) {
        y.zones[static_cast<size_t>(z)].ship = ships[static_cast<size_t>(z)];
    }
    SaleYardLayout& s = y.saleYard;
    YardObjects objects;
    auto marker = [&e](const char* name, glm::vec3 at) {
        eng::GameObject* o = e.CreateGameObject(name);
        o->transform.localPosition = at;
        return o;
    };
    for (int z = 0; z < 3; ++z) {
        const float x = 20.0f * static_cast<float>(z);
        s.waitingPoints[static_cast<size_t>(z)] = {x, 0.0f, 10.0f};
        s.gates[static_cast<size_t>(z)] = {x, 0.0f, 14.0f};
        // Each waiting point is given twice, as a layout position and as a marker object at the
        // same place; the gates exist only in the layout.
        objects.saleYard.waitingPoints[static_cast<size_t>(z)] =
            marker("WaitingPoint", s.waitingPoints[static_cast<size_t>(z)]);
    }
    s.testPlace = {60.0f, 0.0f, 20.0f};
    s.testerPlace = {64.0f, 0.0f, 20.0f};
    objects.saleYard.testPlace = marker("TestPlace", s.testPlace);
    objects.saleYard.saleHouse = marker("SaleHouse", {60.0f, 0.0f, -10.0f});
    objects.saleYard.customerPath = {marker("CustomerPoint", {60.0f, 0.0f, 0.0f}),
                                     marker("CustomerPoint", {60.0f, 0.0f, 15.0f})};
    objects.saleYard.sailRoute = {marker("SailPoint", {60.0f, 0.0f, 30.0f}),
                                  marker("SailPoint", {60.0f, 0.0f, 40.0f})};
    SaleManager* sale = SaleYardBuilder::Build(e, y, objects);
    eng::GameObject* hud = e.Find("Hud");
    eng::GameObject* ui = e.Find("GameUIManager");
    // Without a HUD manager the yard is still built, but the sale manager gets no HUD here and the
    // popup below is skipped.
    if (ui) {
        sale->hud = ui->GetComponent<GameUIManager>()->HudRef();
        ui->GetComponent<GameUIManager>()->saleManager = sale;
    }
    sale->dataManager = game->dataManager;
    sale->gameManager = game;
    if (hud && ui) {
        content::SaleUpgradePopupBuilder::Build(e, &hud->transform,
                                                ui->GetComponent<GameUIManager>(), sale);
    }
    YardSummary::Ensure(e)->hud = sale->hud;
    game->hooks.shipLaunched = [this](int zone) {
        launches.push_back(zone);
        // The manager is looked up at each launch rather than captured; when there is none, the
        // launch is only recorded.
        if (SaleManager* yardSale = SaleManager::Instance()) {
            yardSale->InitShipCompleted(zone);
        }
    };
}

SaleManager* SaleFixture::Sale() const {
    return SaleManager::Instance();
}

void SaleFixture::Launch(int zone) {
    Data()->state.listZoneIsAvailable[static_cast<size_t>(zone)] = 0;
    Game()->MoveShip(zone);
}

ShipComController* SaleFixture::ShipOf(int zone) const {
    // A zone can have two ships here, one in the sale and the next one launched; the first in the
    // manager's list is returned.
    for (ShipComController* ship : Sale()->Ships()) {
        if (ship->zone == zone) {
            return ship;
        }
    }
    return nullptr;
}

long long SaleFixture::ShipsSold() const {
    const YardSummary* summary = YardSummary::Instance();
    return summary ? summary->shipsSold : 0;
}

void SaleFixture::SaveAndReload() {
    // Ship and manager pointers taken before this call belong to the old engine, so tests must
    // fetch them again afterwards.
    Restart(true);
    StartYard();
    StepFrames(2);
}

}  // namespace qf::test

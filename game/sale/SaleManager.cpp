/*
 * Runs the sale side of the yard for the current map: it launches finished ships, restores saved
 * ones, keeps the waiting queue, creates the people and boats around a sale, and works out test
 * speed and sale price. Ships are held by weak references, and a ship's isStop flag marks it as
 * waiting, with waitTurn giving its place in the queue. Saved arrays with an entry per zone are
 * indexed by map * kZones + zone. Purchases change the saved levels, from which speed and price
 * are worked out on each call.
 */
#include "game/sale/SaleManager.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/YardHud.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/sale/CustomerController.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/sale/WorkerCelebController.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/yard/GameManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace qf {

namespace {

constexpr float kCelebGapMin = 0.5f;
constexpr float kCelebGapMax = 1.0f;
constexpr float kSpeedChangeSeconds = 0.1f;
// The push boat stands off the ship's side, at (x + 1, 0, z − 1) of the ship.
constexpr glm::vec3 kPushBoatOffset{1.0f, 0.0f, -1.0f};

// A missing scene object stands for the origin, so callers need no null check.
glm::vec3 At(const eng::GameObject* object) {
    return object ? object->transform.Position() : glm::vec3(0.0f);
}

// The last captain slot serves the sales. The result is null without a crew manager, and callers
// then count no boost.
const CaptainController* SaleCaptain() {
    const OperatorManager* crew = OperatorManager::Instance();
    return crew ? crew->Captain(OperatorManager::kCaptainSlots - 1) : nullptr;
}

}  // namespace

void SaleManager::Awake() {
    instance = eng::WeakRef<SaleManager>(this);
}

void SaleManager::OnDestroy() {
    // Leaves the shared instance alone when another manager has taken it over.
    if (instance.Get() == this) {
        instance = {};
    }
}

int SaleManager::CurrentMap() const {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

void SaleManager::Start() {
    numSpeedBooster = 1.0f;
    instance = eng::WeakRef<SaleManager>(this);
    InitSaleUpgrade();
    listTestShipTweener.clear();
    // Cleared before the restore below, which sets the flag again for each zone whose ship comes
    // back to wait.
    listShipCompleteWait = {false, false, false};

    DataManager* data = dataManager.Get();
    if (!data) {
        return;
    }
    const int map = CurrentMap();
    // Finds a zone's saved entry, where 0 means held by a ship and 1 means free. Zone 2 of map 1
    // is entry kZones + 2. An index outside the saved list gives null, which callers must test.
    auto zoneEntry = [data, map](int zone) -> int* {
        const int g = map * kZones + zone;
        return g >= 0 && g < static_cast<int>(data->state.listZoneIsAvailable.size())
                   ? &data->state.listZoneIsAvailable[static_cast<size_t>(g)]
                   : nullptr;
    };
    // A zero here means the test place is taken, so its ship is rebuilt first. The saved zone is
    // clamped because it picks the prefab and indexes the zone arrays.
    if (data->state.isParkingAvailable == 0 && !listPosParking.empty()) {
        const int zone = std::clamp(data->state.currentSaleZone, 0, kZones - 1);
        LoadShipCompletedTest(zone, At(listPosParking.front()));
        // Saved before it left its zone, the same ship still holds the zone: it is restored
        // once, at the test place, and its zone is free. Saved after, a held zone is the zone's
        // next ship, restored below.
        if (data->state.isSaleShipLeftZone == 0) {
            if (int* entry = zoneEntry(zone)) {
                *entry = 1;
            }
        }
        // Recorded so that a later restore of this ship does not free the zone again, when it may
        // belong to the next ship.
        data->state.isSaleShipLeftZone = 1;
    }
    // The waiting ships come back in the order they had come to their waiting points; ships
    // still on their way there (no turn yet) after them.
    std::vector<std::pair<int, int>> waiting;  // (saved turn, zone)
    for (int zone = 0; zone < kZones; ++zone) {
        const int* entry = zoneEntry(zone);
        const auto g = static_cast<size_t>(map * kZones + zone);
        const bool held = entry && *entry == 0;
        if (g < data->state.listWaitTurn.size()) {
            if (held) {
                // A turn of 0 means none was taken, so it becomes the largest int and sorts last.
                // Saved turns 2, 0 and 1 for zones 0, 1 and 2 restore zone 2, then 0, then 1.
                // Equal turns go by zone number.
                const int turn = data->state.listWaitTurn[g];
                waiting.emplace_back(turn > 0 ? turn : std::numeric_limits<int>::max(), zone);
            }
            // Old turns are wiped because each restored ship takes a new one from this session's
            // counter. Both must come from the same counter to be comparable with ships arriving
            // later.
            data->state.listWaitTurn[g] = 0;
        } else if (held) {
            // A saved turn list too short for this zone counts as no turn.
            waiting.emplace_back(std::numeric_limits<int>::max(), zone);
        }
    }
    std::sort(waiting.begin(), waiting.end());
    for (const auto& [turn, zone] : waiting) {
        LoadShipCompletedStop(zone, At(listPosFirstZone[static_cast<size_t>(zone)]));
    }
}

void SaleManager::Update() {
    // Drops references to destroyed ships before anything below counts them.
    ships.erase(std::remove_if(ships.begin(), ships.end(),
                               [](const eng::WeakRef<ShipComController>& s) { return !s; }),
                ships.end());
    if (!stepWaitingOffers) {
        return;
    }
    const DataManager* data = dataManager.Get();
    // The offers step runs each frame while the test place is not free and at least one ship
    // waits.
    if (data && data->state.isParkingAvailable != 1 && ShipsWaiting() > 0) {
        stepWaitingOffers();
    }
}

ShipComController* SaleManager::CreateShip(int zone, glm::vec3 pos) {
    // Rejects a bad zone or one without a prefab, so after a non-null result callers may index the
    // zone arrays without checking again.
    if (zone < 0 || zone >= kZones || !listShipComplete[static_cast<size_t>(zone)]) {
        return nullptr;
    }
    eng::GameObject* object = GetEngine().Instantiate(
        listShipComplete[static_cast<size_t>(zone)], pos, glm::quat(1, 0, 0, 0),
        shipParent ? &shipParent->transform : nullptr);
    auto* ship = object->GetComponent<ShipComController>();
    if (ship) {
        ship->hud = hud;
        ship->saleManager = eng::WeakRef<SaleManager>(this);
        ship->dataManager = dataManager;
    }
    // A prefab without the ship component is of no use here, so its object is destroyed rather
    // than left in the scene.
    if (!ship) {
        GetEngine().Destroy(object);
        return nullptr;
    }
    ship->zone = zone;
    // Only a weak reference is kept; the list does not hold the ship alive, and Update removes the
    // entry once it is gone.
    ships.emplace_back(ship);
    return ship;
}

// Launches a newly finished ship from its zone's building place, with sound and a group of
// celebrating workers. If no ship can be made, nothing else happens and the zone is not marked.
void SaleManager::InitShipCompleted(int zone) {
    const GameManager* game = gameManager.Get();
    if (!game || zone < 0 || zone >= static_cast<int>(game->listPosInstantiateShipWork.size())) {
        return;
    }
    ShipComController* ship =
        CreateShip(zone, game->listPosInstantiateShipWork[static_cast<size_t>(zone)]);
    if (!ship) {
        return;
    }
    ship->SetShipGo(zone);
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayLaunch();
    }
    // CreateShip has already checked the zone against kZones; the test above only covers the list
    // of building places.
    listShipCompleteWait[static_cast<size_t>(zone)] = true;
    StartCoroutine(CoWaitInitWorker(zone));
}

eng::Routine SaleManager::CoWaitInitWorker(int zone) {
    // The wait follows each worker, so the first one has no gap before it and the rest come 0.5 to
    // 1 s apart.
    for (int numWork = 0; numWork < kCelebWorkers; ++numWork) {
        InitWorkerCeleb(zone, numWork);
        co_await eng::WaitForSeconds{GetRandom().Range(kCelebGapMin, kCelebGapMax)};
    }
}

void SaleManager::InitWorkerCeleb(int zone, int numWork) {
    if (!workerCelebTemplate) {
        return;
    }
    eng::GameObject* worker =
        GetEngine().Instantiate(workerCelebTemplate, shipParent ? &shipParent->transform : nullptr);
    if (auto* celeb = worker->GetComponent<WorkerCelebController>()) {
        celeb->gameManager = gameManager;
        celeb->workZone = zone;
        celeb->numWork = numWork;
    }
}

void SaleManager::InitPushShip(eng::GameObject* goShip) {
    if (!pushShipTemplate || !goShip) {
        return;
    }
    // As a child of the ship, the boat moves along with it.
    eng::GameObject* boat = GetEngine().Instantiate(pushShipTemplate, &goShip->transform);
    const glm::vec3 ship = goShip->transform.Position();
    // The offset is in world axes and ignores the ship's heading, and the height is fixed at 0. A
    // ship at (4, 2, 10) gets its boat at (5, 0, 9).
    boat->transform.SetPosition(
        {ship.x + kPushBoatOffset.x, kPushBoatOffset.y, ship.z + kPushBoatOffset.z});
}

void SaleManager::InitTester(int numParking) {
    if (!testerTemplate) {
        return;
    }
    // A place number outside the list puts the tester at the origin without rotation.
    const eng::GameObject* place =
        numParking >= 0 && numParking < static_cast<int>(listPosTester.size())
            ? listPosTester[static_cast<size_t>(numParking)]
            : nullptr;
    eng::GameObject* tester = GetEngine().Instantiate(
        testerTemplate, At(place), place ? place->transform.Rotation() : glm::quat(1, 0, 0, 0),
        saleParent ? &saleParent->transform : nullptr);
    listTester.push_back(tester);
}

void SaleManager::InitCustomer(int numParking) {
    if (!customerTemplate) {
        return;
    }
    eng::GameObject* customer =
        GetEngine().Instantiate(customerTemplate, saleParent ? &saleParent->transform : nullptr);
    if (auto* c = customer->GetComponent<CustomerController>()) {
        // The customer's Start needs both values: without the yard its path is empty and it
        // destroys itself, and the number picks its destination.
        c->saleManager = eng::WeakRef<SaleManager>(this);
        c->numParking = numParking;
    }
}

// Rebuilds the ship that was at the test place and resumes its sale from there. It is not marked
// as waiting, so the queue and its count leave it out.
ShipComController* SaleManager::LoadShipCompletedTest(int zone, glm::vec3 pos) {
    ShipComController* ship = CreateShip(zone, pos);
    if (!ship) {
        return nullptr;
    }
    ship->ShowChild(ShipComController::kChildLaunch, false);
    ship->isStop = false;
    // It lies as a ship brought in along the channel does.
    ship->transform->SetEulerAngles(
        {0.0f, ShipComController::ChannelYaw(At(listPosFirstZone[static_cast<size_t>(zone)]), pos),
         0.0f});
    isCompleteTest = false;
    currentShipComplete = eng::WeakRef<ShipComController>(ship);
    // Last: a test with no time left ends, and its sale begins, at once.
    ship->SetProgressSale(0);
    return ship;
}

// Rebuilds a ship at its waiting point, marks its zone and puts it at the end of the queue. Call
// order therefore decides the queue order, which is why Start sorts the ships first.
ShipComController* SaleManager::LoadShipCompletedStop(int zone, glm::vec3 pos) {
    ShipComController* ship = CreateShip(zone, pos);
    if (!ship) {
        return nullptr;
    }
    ship->ShowChild(ShipComController::kChildLaunch, false);
    ship->isStop = true;
    if (ship->progressObject) {
        ship->progressObject->SetActive(false);
    }
    listShipCompleteWait[static_cast<size_t>(zone)] = true;
    TakeWaitTurn(*ship);
    return ship;
}

// Gives the ship the next number of a rising counter and saves it under its zone, so Start can
// rebuild the queue in the same order. If the zone has no saved entry, the ship still has its turn
// for this session.
void SaleManager::TakeWaitTurn(ShipComController& ship) {
    ship.waitTurn = ++numWaitTurn;
    if (DataManager* data = dataManager.Get()) {
        const auto g = static_cast<size_t>(CurrentMap() * kZones + ship.zone);
        if (g < data->state.listWaitTurn.size()) {
            data->state.listWaitTurn[g] = ship.waitTurn;
        }
    }
}

ShipComController* SaleManager::NextWaiting() const {
    ShipComController* next = nullptr;
    for (const auto& ref : ships) {
        ShipComController* ship = ref.Get();
        // The lowest turn came first. Equal turns keep the ship that is earlier in the list, and
        // the result is null when none waits.
        if (ship && ship->isStop && (!next || ship->waitTurn < next->waitTurn)) {
            next = ship;
        }
    }
    return next;
}

float SaleManager::TableSpeed() const {
    const DataManager* data = dataManager.Get();
    if (!data || !data->upgradeDatas || data->upgradeDatas->Upgrade_Speed_Test.empty()) {
        return 1.0f;
    }
    const auto& rows = data->upgradeDatas->Upgrade_Speed_Test;
    const auto map = static_cast<size_t>(CurrentMap());
    // A map without a saved level counts as level 1. The level is then held within the table, so
    // level 12 with 10 rows uses row 9.
    const int level =
        map < data->state.listLevelSaleSpeed.size() ? data->state.listLevelSaleSpeed[map] : 1;
    return rows[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(rows.size()) - 1))].speed;
}

float SaleManager::TestSpeed() const {
    const CaptainController* captain = SaleCaptain();
    const DataManager* data = dataManager.Get();
    const float track = data ? CompanyRules::TestSpeedFactor(data->state.company) : 1.0f;
    // The captain's boost is added to the table speed before the multipliers, so they raise it
    // too. Speed 1.5 with boost 0.5, booster 2 and company factor 1 gives (1.5 + 0.5) * 2 * 1 = 4.
    return (TableSpeed() + (captain ? captain->boostSpeed : 0.0f)) * numSpeedBooster * track;
}

float SaleManager::TestingTime() const {
    const DataManager* data = dataManager.Get();
    if (!data || !data->upgradeDatas || data->upgradeDatas->Constant.empty()) {
        return 0.0f;
    }
    return static_cast<float>(data->upgradeDatas->Constant.front().testing_time);
}

double SaleManager::IncomeBooster() const {
    // The double-income advertisement doubles the sales as it does the parts.
    const GameManager* game = gameManager.Get();
    return game ? static_cast<double>(game->koeffmoney) : 1.0;
}

double SaleManager::SalePrice() const {
    const DataManager* data = dataManager.Get();
    if (!data) {
        return 0.0;
    }
    const auto map = static_cast<size_t>(CurrentMap());
    const int level =
        map < data->state.listLevelSalePrice.size() ? data->state.listLevelSalePrice[map] : 1;
    const auto& prices = data->listSalePriceIncome;
    // A level or map outside the price table gives a price of 0, whereas TableSpeed falls back to
    // the nearest row.
    if (level < 0 || static_cast<size_t>(level) >= prices.size() ||
        map >= prices[static_cast<size_t>(level)].size()) {
        return 0.0;
    }
    const CaptainController* captain = SaleCaptain();
    // The captain's boost is a fraction added to 1. A price of 200 with boost 0.5, company factor
    // 1 and income booster 2 gives 200 * 1.5 * 1 * 2 = 600.
    return static_cast<double>(prices[static_cast<size_t>(level)][map]) *
           (1.0 + (captain ? captain->boostIncome : 0.0f)) * data->state.company.IncomeFactor() *
           IncomeBooster();
}

// Brings tests already under way to the current speed by changing the time scale of their tweens,
// so they keep their progress. Finished or missing tweens are skipped.
void SaleManager::UpgradeSpeedTest() {
    const float s = TestSpeed();
    for (const auto& tween : listTestShipTweener) {
        if (tween && tween->IsActive()) {
            GetEngine().tweens.TimeScale(tween, s, kSpeedChangeSeconds)->SetEase(eng::Ease::Linear);
        }
    }
    GetLog().Write(fmt::format("{}", TableSpeed()));
}

int SaleManager::ShipsWaiting() const {
    int n = 0;
    for (const auto& ship : ships) {
        if (ship && ship->isStop) {
            ++n;
        }
    }
    return n;
}

std::vector<ShipComController*> SaleManager::Ships() const {
    std::vector<ShipComController*> out;
    for (const auto& ship : ships) {
        // Skips ships destroyed since the last Update. The pointers are not owning, so use them at
        // once rather than keep them across frames.
        if (ShipComController* s = ship.Get()) {
            out.push_back(s);
        }
    }
    return out;
}

// --- the sale-upgrade screen ---

void SaleManager::InitSaleUpgrade() {
    const DataManager* data = dataManager.Get();
    if (PopupUpgrade* popup = PopupUpgrade::Instance()) {
        if (popup->textUpgradeSale && data) {
            popup->textUpgradeSale->text = fmt::format("x{}", data->state.numUpgrade);
        }
    }
    if (!data) {
        return;
    }
    upgrades.Init(GetEngine(), *data, CurrentMap());
    // The rows' buttons hold a weak reference, so a press after this manager is gone does nothing.
    const eng::WeakRef<SaleManager> self(this);
    for (UpgradeController* row : upgrades.listUpgrade) {
        if (row) {
            row->hud = hud;
            row->dataManager = dataManager;
            row->gameManager = gameManager;
            row->buySale = [self](UpgradeController& pressed) {
                if (SaleManager* sale = self.Get()) {
                    sale->BuyUpgrade(pressed);
                }
            };
        }
    }
    // Comes after the wiring and the list's Init, as it fills the rows from the saved levels and
    // the current money.
    RefreshUI();
}

void SaleManager::RefreshUI() {
    const DataManager* data = dataManager.Get();
    const YardHud* ui = hud.Get();
    // Without the HUD the money is unknown, so the rows keep what they last showed.
    if (!data || !ui) {
        return;
    }
    upgrades.Refresh(*data, CurrentMap(), ui->Money());
}

float SaleManager::GetUpgradeCost(int number, int i) {
    const DataManager* data = dataManager.Get();
    // A result of 0 can mean that the data is gone, not that the upgrade is free.
    return data ? upgrades.GetUpgradeCost(*data, CurrentMap(), number, i) : 0.0f;
}

float SaleManager::GetMaxUpgradeCost(int number, int i) {
    const DataManager* data = dataManager.Get();
    const YardHud* ui = hud.Get();
    return data && ui ? upgrades.GetMaxUpgradeCost(*data, CurrentMap(), number, i, ui->Money())
                      : 0.0f;
}

// Buys the row's chosen number of levels: it checks, pays, raises the level, then refreshes. The
// refresh has to be last, since it may reprice the row while cost and numUpgrade are still needed
// for the purchase.
void SaleManager::BuyUpgrade(UpgradeController& row) {
    YardHud* ui = hud.Get();
    DataManager* data = dataManager.Get();
    if (!ui || !data) {
        return;
    }
    // Priced at the last refresh; money spent elsewhere since may no longer pay for it.
    const int kind = row.idUpgrade;
    if (ui->Money() < row.cost || kind < 0 ||
        kind >= static_cast<int>(upgrades.listUpgradeLevel.size())) {
        // A refused press still refreshes, so the row shows what the present money can buy.
        RefreshUI();
        return;
    }
    row.ButtonEffect(upgrades.panelEffect);
    if (upgrades.effectUpgrade) {
        upgrades.effectUpgrade->Play();
    }
    ui->SpendMoney(row.cost);
    // The level is kept twice, in the screen's list and in the saved state, and both must rise by
    // the same amount. At level 4 a purchase of 10 makes both 14.
    upgrades.listUpgradeLevel[static_cast<size_t>(kind)] += row.numUpgrade;
    const auto map = static_cast<size_t>(CurrentMap());
    if (kind == SaleUpgradeList::kSalePrice) {
        if (map < data->state.listLevelSalePrice.size()) {
            data->state.listLevelSalePrice[map] += row.numUpgrade;
        }
    } else {
        if (map < data->state.listLevelSaleSpeed.size()) {
            data->state.listLevelSaleSpeed[map] += row.numUpgrade;
        }
        // Must follow the saved level's change, because the new speed is read from there. A price
        // upgrade needs no such step, since SalePrice reads the level whenever it is called.
        UpgradeSpeedTest();
    }
    RefreshUI();
}

}  // namespace qf

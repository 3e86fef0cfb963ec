/*
 * Runs the yard of the current map: it restores ships, crews and decor from the save, offers
 * income for time away and turns taps into a short speed-up. Start loads the save, then LoadData
 * rebuilds the unlocked zones, ship before crew. CompletePart and PartPaid move the build
 * counters, and once every part is claimed the hooks take over for decor and launch; MoveShip
 * empties the hull and starts the zone again. Zone arguments count from 0 within the map, and
 * GlobalZone turns them into indexes of the saved lists.
 */
#include "game/yard/GameManager.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshRenderer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/company/CompanyRules.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/settings/BatterySaver.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/yard/DecorPiece.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkerController.hpp"
#include "game/yard/YardSummary.hpp"
#include "game/yard/crane/DecorController.hpp"
#include "game/yard/crane/TruckController.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// Removes every entry equal to the pointer and leaves the list as it is when there is none. The
// object itself is not destroyed.
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

void GameManager::Awake() {
    instance = eng::WeakRef<GameManager>(this);
}

void GameManager::OnDestroy() {
    // A manager that is no longer the registered one must not clear the reference to its
    // successor.
    if (instance.Get() == this) {
        instance = eng::WeakRef<GameManager>();
    }
}

void GameManager::Start() {
    GetEngine().time.targetFrameRate = 60;
    BatterySaver::Load(GetEngine());
    // The per-zone records are emptied before LoadData, because SetUpShip skips a zone that still
    // has a ship and appends to the decor lists without clearing them.
    for (int z = 0; z < kZones; ++z) {
        listShipWorking[z] = eng::WeakRef<eng::GameObject>();
        listListDecorObject[z].clear();
        listListDecorTransportObject[z].clear();
        listListWorker[z].clear();
        listListTweener[z].clear();
    }
    listNumPartDecorCompleted = {};
    listNumPartAwaitingPay = {};
    // A manager assigned beforehand is kept; the global instance is just the fallback.
    if (!dataManager) {
        dataManager = DataManager::Instance();
    }
    if (dataManager) {
        dataManager->LoadData();
    }
    LoadData();
}

int GameManager::GlobalZone(int zone) const {
    const LoadingManager* loading = LoadingManager::Instance();
    int map = loading ? loading->currentMap : 0;
    // Here zone counts from 0, unlike ZoneController::zone, which counts from 1, so nothing is
    // subtracted.
    return map * DataManager::kZonesPerMap + zone;
}

ShipController* GameManager::Ship(int zone) const {
    if (zone < 0 || zone >= kZones) {
        return nullptr;
    }
    eng::GameObject* ship = listShipWorking[static_cast<size_t>(zone)].Get();
    return ship ? ship->GetComponent<ShipController>() : nullptr;
}

std::optional<int> GameManager::ShipPartsCompleted(int zone) const {
    if (const ShipController* ship = Ship(zone)) {
        // Parts that stand but are not yet paid for are left out: 7 completed with 2 awaiting pay
        // gives 5. An empty result means the zone has no ship, which is different from a ship with
        // 0 parts.
        const int unpaid = zone >= 0 && zone < kZones ? listNumPartAwaitingPay[zone] : 0;
        return std::max(0, ship->numPartCompleted - unpaid);
    }
    return std::nullopt;
}

void GameManager::LoadData() {
    if (!dataManager || !dataManager->IsLoaded()) {
        GetLog().Write("GameManager: no loaded game state, the yard stays empty");
        return;
    }
    // The decor counts must be in place before SetUpShip, which reads them to decide how many
    // delivered pieces to show.
    for (int z = 0; z < kZones; ++z) {
        listNumPartDecorCompleted[z] = state.listNumPartDecorTransported[GlobalZone(z)];
    }
    OfflineCheck(60);
    if (state.numTutorialStep != LessonStep::NotStarted) {
        for (int z = 0; z < kZones; ++z) {
            if (state.listOperatorUnlock[GlobalZone(z)] == 1) {
                // The ship comes first: SetUpWorkerForZone looks it up and returns without a crew
                // when the zone has none.
                SetUpShip(z);
                SetUpWorkerForZone(z);
            }
        }
    }
    if (const TruckController* trucks = TruckController::Instance(); trucks && isMainScene) {
        for (int z = 0; z < kZones && z < static_cast<int>(trucks->listFirstDecor.size()); ++z) {
            if (eng::GameObject* first = trucks->listFirstDecor[static_cast<size_t>(z)]) {
                // The truck's first decor shows just while the zone has had no decor delivered.
                first->SetActive(listNumPartDecorCompleted[z] == 0);
            }
        }
    }
}

void GameManager::OfflineCheck(int thresholdSeconds) {
    if (!dataManager || !GetEngine().store || !GetEngine().clock) {
        return;
    }
    int t = UnitConverter::Offline(GetEngine().store->GetString("exittime"), *GetEngine().clock);
    // The cap applies before both the threshold and the payout: with a cap of 7200 seconds, an
    // absence of 36000 counts as 7200.
    t = std::min(t, CompanyRules::OfflineCapSeconds(state.company));
    offlineTime = t;
    // offlineTime is already stored at this point, so it is updated even when the absence is too
    // short or the tutorial too early for an offer.
    if (state.numTutorialStep >= LessonStep::UpgradeLesson && t >= thresholdSeconds) {
        OfferOffline(t);
    }
}

void GameManager::OfferOffline(int seconds) {
    moneyOffline = OfflineIncomePerSecond() * static_cast<double>(seconds);
    if (YardHud* ui = hud.Get()) {
        ui->ShowOfflineIncome(UnitConverter::ConvertDown(moneyOffline));
    }
}

void GameManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        return;
    }
    // The flag excuses a single return to focus from the offline check and is cleared below, so
    // the next return is checked again.
    if (!isShowAds) {
        OfflineCheck(20);
    }
    isShowAds = false;
}

double GameManager::OfflineIncomePerSecond() const {
    if (!dataManager) {
        return 0.0;
    }
    // Dividing the first zone's global index by the zones per map gives back the map number, 0
    // when there is no loading manager.
    const int map = GlobalZone(0) / DataManager::kZonesPerMap;
    const double income = static_cast<double>(dataManager->GetIncomeForMap(map)) +
                          static_cast<double>(dataManager->GetIncomeFromOtherMap(map));
    return income * kOfflineShare;
}

float GameManager::GetMaxIncome() const {
    if (!dataManager || dataManager->listUpgradeIncome.empty()) {
        return 0.0f;
    }
    float best = 0.0f;
    for (int z = 0; z < kZones; ++z) {
        int g = GlobalZone(z);
        // The map's first zone counts whatever its unlock entry says; the others count when the
        // entry is 1.
        if (z > 0 && state.listOperatorUnlock[g] != 1) {
            continue;
        }
        int level = state.listLevelEarning[g];
        const auto& rows = dataManager->listUpgradeIncome;
        // A level beyond the table reads its last row: with 50 rows, level 60 reads row 49. The
        // empty table was ruled out above, so the upper bound is at least 0.
        int row = std::clamp(level, 0, static_cast<int>(rows.size()) - 1);
        best = std::max(best, rows[row][g]);
    }
    return best;
}

float GameManager::TableSpeed(int zone) const {
    const YardHud* ui = hud.Get();
    // Without the tables or the HUD the pace is a neutral 1, so ZoneSpeedFactor still has a base
    // to work with.
    if (!dataManager || !dataManager->upgradeDatas || !ui ||
        zone >= static_cast<int>(ui->listListUpgradeLevel.size())) {
        return 1.0f;
    }
    const auto& rows = dataManager->upgradeDatas->Upgrade_Speed;
    if (rows.empty()) {
        return 1.0f;
    }
    // The animation speed reads the row below the level.
    int row =
        std::clamp(ui->listListUpgradeLevel[zone][1] - 1, 0, static_cast<int>(rows.size()) - 1);
    return rows[row].speed;
}

int GameManager::CrewSize(int zone) const {
    const YardHud* ui = hud.Get();
    if (!dataManager || !dataManager->upgradeDatas || !ui ||
        zone >= static_cast<int>(ui->listListUpgradeLevel.size())) {
        return 0;
    }
    const auto& rows = dataManager->upgradeDatas->Upgrade_Worker;
    if (rows.empty()) {
        return 0;
    }
    int row = std::clamp(ui->listListUpgradeLevel[zone][2], 0, static_cast<int>(rows.size()) - 1);
    // The table holds fractions, and a started worker does not count: 3.9 gives 3, before the
    // limit per zone is applied.
    return std::min(kMaxWorkersPerZone, static_cast<int>(std::floor(rows[row].worker)));
}

void GameManager::SetUpShip(int index) {
    if (index < 0 || index >= kZones || listShipWorking[index].Get() || !dataManager ||
        !dataManager->IsLoaded()) {
        return;  // a zone has one ship; asking again keeps it
    }
    if (index >= static_cast<int>(shipData.ship.size()) || !shipData.ship[index].ShipModel) {
        GetLog().Write("GameManager: no hull template for zone " + std::to_string(index));
        return;
    }
    glm::vec3 position = index < static_cast<int>(listPosInstantiateShipWork.size())
                             ? listPosInstantiateShipWork[index]
                             : glm::vec3(0.0f);
    glm::quat rotation = isMainScene
                             ? glm::quat(1.0f, 0.0f, 0.0f, 0.0f)
                             : glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    eng::GameObject* ship =
        GetEngine().Instantiate(shipData.ship[index].ShipModel, position, rotation);
    if (!isMainScene) {
        ship->transform.localScale = glm::vec3(8.0f);
    }
    ShipController* controller = ship->GetComponent<ShipController>();
    if (!controller) {
        GetLog().Write("GameManager: hull template '" + shipData.ship[index].ShipModel.name +
                       "' has no ShipController");
        // The hull is destroyed before it is recorded in listShipWorking, so the zone still counts
        // as empty and Ship returns null for it.
        GetEngine().Destroy(ship);
        return;
    }
    listShipWorking[index] = eng::WeakRef<eng::GameObject>(ship);
    // A count saved for a longer hull than this template's must not claim parts it lacks.
    int built =
        std::clamp(state.listNumPartCompleted[GlobalZone(index)], 0, controller->PartCount());
    // Both counters start from the built parts. A part that was claimed but unfinished when the
    // game closed is therefore open to be claimed again.
    controller->numPartTransported = built;
    controller->numPartCompleted = built;
    controller->ShowPartsBelow(built);
    // Every part is claimed exactly when every part was built before the quit; a game closed
    // while the slot stood empty after a launch comes back with the next, unclaimed hull.
    state.listZoneFinish[GlobalZone(index)] = built >= controller->PartCount() ? 1 : 0;
    // The raised walkway stands from the first high part on, as it stood when the game closed.
    for (int i = 0; i < built && controller->highPathObject; ++i) {
        if (WorkerController::PlanFor(*controller, i).route == WorkerController::Route::High) {
            controller->highPathObject->SetActive(true);
            break;
        }
    }
    // The decor container is the hull's third child. Outside the main scene, or with fewer
    // children, the decor lists stay empty, and SetUpWorkerForZone then sees no decor left to
    // deliver.
    if (!isMainScene || ship->transform.ChildCount() < 3) {
        return;
    }
    eng::Transform* decor = ship->transform.GetChild(2);
    eng::GameObject* dock = index < static_cast<int>(listPosInstantiateDecorShipWork.size())
                                ? listPosInstantiateDecorShipWork[index]
                                : nullptr;
    if (!dock) {
        GetLog().Write("GameManager: no decor dock for zone " + std::to_string(index));
    }
    // Each piece and its copy are added in the same pass, so one index finds both.
    for (eng::Transform* piece : decor->Children()) {
        listListDecorObject[index].push_back(piece->gameObject);
        listListDecorTransportObject[index].push_back(
            MakeTransportCopy(*piece->gameObject, ship->name, dock, index));
    }
    // The saved count may exceed the pieces this hull has: 8 saved with 5 pieces shows 5.
    int delivered = std::clamp(listNumPartDecorCompleted[index], 0,
                               static_cast<int>(listListDecorObject[index].size()));
    for (int i = 0; i < delivered; ++i) {
        listListDecorObject[index][i]->SetActive(true);
    }
}

// Builds the hidden object that stands in for a decor piece during transport. It hangs under the
// dock at the dock's position, or at the origin without a parent when the dock is null, and starts
// inactive.
eng::GameObject* GameManager::MakeTransportCopy(const eng::GameObject& piece,
                                                const std::string& hullName, eng::GameObject* dock,
                                                int zone) {
    const DecorPiece* source = piece.GetComponent<DecorPiece>();
    const glm::vec3 at = dock ? dock->transform.Position() : glm::vec3(0.0f);
    eng::Transform* parent = dock ? &dock->transform : nullptr;
    const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);
    eng::GameObject* copy = nullptr;
    if (source && source->copyTemplate) {
        copy = GetEngine().Instantiate(source->copyTemplate, at, identity, parent);
    } else {
        // Copy n must stay the copy of piece n, so a piece without a template still gets one.
        GetLog().Write("GameManager: decor piece '" + piece.name + "' of hull '" + hullName +
                       "' has no transport template");
        copy = GetEngine().CreateGameObject(piece.name, parent);
    }
    // Position and rotation are set again because the plain object made for a piece without a
    // template was given neither.
    copy->transform.SetPosition(at);
    copy->transform.SetRotation(identity);
    copy->transform.localScale = glm::vec3(kDecorCopyScale);
    copy->SetActive(false);
    copy->AddComponent<DecorController>()->workZone = zone;
    // The crane's hook meets the copy through this trigger box, fitted to what the copy shows.
    auto* box = copy->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    // Bounds from (-1, 0, -2) to (3, 2, 2) give the centre (1, 1, 0) and the size (4, 2, 4).
    // Without a mesh the box keeps its default shape.
    if (const auto* look = copy->GetComponent<eng::MeshRenderer>(); look && look->mesh) {
        const glm::vec3 lo = look->mesh->BoundsMin();
        const glm::vec3 hi = look->mesh->BoundsMax();
        box->center = (lo + hi) * 0.5f;
        box->size = hi - lo;
    }
    return copy;
}

void GameManager::SetUpWorkerForZone(int workZone) {
    ShipController* ship = Ship(workZone);
    if (!ship) {
        return;
    }
    // The test uses claimed parts, not completed ones: while a part is unclaimed there is work for
    // a crew, and once none is left a new crew would have nothing to take.
    if (ship->numPartTransported != ship->PartCount()) {
        StartCoroutine(CoWaitSetUpWorker(workZone, CrewSize(workZone)));
        return;
    }
    // Every part is claimed: the decor delivery takes over, or the ship waits for launch.
    if (listNumPartDecorCompleted[workZone] <
        static_cast<int>(listListDecorObject[workZone].size())) {
        if (hooks.transportDecor) {
            hooks.transportDecor(workZone);
        }
    } else if (hooks.decorComplete) {
        hooks.decorComplete(workZone);
    }
}

// Waits before each worker, so a crew of 3 arrives after 1, 2 and 3 seconds instead of all at
// once. A count of 0 ends immediately.
eng::Routine GameManager::CoWaitSetUpWorker(int workZone, int max) {
    for (int i = 0; i < max; ++i) {
        co_await eng::WaitForSeconds{1.0f};
        SetUpWorker(workZone);
    }
}

void GameManager::SetUpWorker(int workZone) {
    if (!workerTemplate) {
        return;
    }
    eng::GameObject* worker =
        GetEngine().Instantiate(workerTemplate, panelWorker ? &panelWorker->transform : nullptr);
    if (auto* controller = worker->GetComponent<WorkerController>()) {
        controller->workZone = workZone;
        controller->hud = hud;
    }
    // A worker belongs in both lists: the zone's list serves crew counts and speed changes, the
    // overall one the trails in SetSpeedUpLooks. RemoveWorker takes it out of both.
    listListWorker[workZone].push_back(worker);
    listWorker.push_back(worker);
}

// Puts a zone's crew back to work: idle workers get a new path, busy ones are left alone, and
// newcomers fill the gaps.
void GameManager::ResumeZoneWorkers(int workZone) {
    ShipController* ship = Ship(workZone);
    if (!ship) {
        return;
    }
    if (ship->numPartTransported == ship->PartCount()) {
        SetUpWorkerForZone(workZone);  // nothing left to build: the decor takes over
        return;
    }
    int staying = 0;
    for (eng::GameObject* worker : listListWorker[workZone]) {
        auto* controller = worker->GetComponent<WorkerController>();
        // Leaving workers do not count as staying. With a crew size of 5, two at work and one
        // leaving, three newcomers are started.
        if (!controller || controller->CurrentPhase() == WorkerController::Phase::Leaving) {
            continue;
        }
        ++staying;
        if (controller->CurrentPhase() == WorkerController::Phase::Idle) {
            controller->SetWorkingPath();
        }
    }
    const int missing = CrewSize(workZone) - staying;
    if (missing > 0) {
        StartCoroutine(CoWaitSetUpWorker(workZone, missing));
    }
}

void GameManager::SetUpNewWorker(int workZone) {
    // SetUpWorker adds nobody without a template, and back() on an empty list is undefined, so
    // this check has to come first.
    if (!workerTemplate) {
        return;
    }
    SetUpWorker(workZone);
    if (auto* controller = listListWorker[workZone].back()->GetComponent<WorkerController>()) {
        controller->isLanding = true;
    }
}

void GameManager::RemoveWorker(int zone, eng::GameObject* worker) {
    if (zone >= 0 && zone < kZones) {
        Erase(listListWorker[zone], worker);
    }
    Erase(listWorker, worker);
}

// Shows a finished part and counts it as completed and as awaiting pay at once, so
// ShipPartsCompleted does not rise until PartPaid lowers the second count.
void GameManager::CompletePart(int workZone, int index) {
    ShipController* ship = Ship(workZone);
    if (!ship || index < 0 || index >= ship->PartCount()) {
        return;
    }
    ship->listPillarObject[index]->SetActive(true);
    ship->numPartCompleted += 1;
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayHammer();
    }
    listNumPartAwaitingPay[workZone] += 1;
    if (YardSummary* summary = YardSummary::Instance()) {
        summary->partsBuilt += 1;
    }
}

void GameManager::PartPaid(int workZone) {
    // The count stops at 0: ClearShip resets it at launch, and a payment arriving after that must
    // not push it below.
    if (workZone >= 0 && workZone < kZones && listNumPartAwaitingPay[workZone] > 0) {
        listNumPartAwaitingPay[workZone] -= 1;
    }
}

void GameManager::MoveShip(int index) {
    StartCoroutine(CoWaitMoveShip(index));
}

// Clears the ship twice around the delay. The first pass hides the hull and zeroes the counters
// before the launch hook runs; after the wait SetUpNewShip shows the same object again as the next
// hull.
eng::Routine GameManager::CoWaitMoveShip(int index) {
    if (ShipController* ship = Ship(index)) {
        ClearShip(*ship, index, false);
    }
    if (YardSummary* summary = YardSummary::Instance()) {
        summary->shipsLaunched += 1;
    }
    if (hooks.shipLaunched) {
        hooks.shipLaunched(index);
    }
    co_await eng::WaitForSeconds{kNewHullDelay};
    SetUpNewShip(index);
}

void GameManager::SetUpNewShip(int index) {
    ShipController* ship = Ship(index);
    if (!ship) {
        return;
    }
    if (dataManager && dataManager->IsLoaded()) {
        state.listZoneFinish[GlobalZone(index)] = 0;
    }
    // The counters must be reset before the crew is set up, or SetUpWorkerForZone would still find
    // every part claimed and go to the decor or launch hook.
    ClearShip(*ship, index, true);
    SetUpWorkerForZone(index);
}

// Resets the zone's counters and hides the built parts and decor without destroying anything. Only
// the hull's first child follows hullShown, so the ship object stays registered for its zone.
void GameManager::ClearShip(ShipController& ship, int index, bool hullShown) {
    ship.numPartTransported = 0;
    ship.numPartCompleted = 0;
    listNumPartDecorCompleted[index] = 0;
    listNumPartAwaitingPay[index] = 0;
    if (ship.gameObject->transform.ChildCount() > 0) {
        ship.gameObject->transform.GetChild(0)->gameObject->SetActive(hullShown);
    }
    ship.HideAllParts();
    for (eng::GameObject* piece : listListDecorObject[index]) {
        piece->SetActive(false);
    }
}

float GameManager::ZoneSpeedFactor(int zone) const {
    // The Shop's quick hands speed the table's pace, which the captain's boost builds on.
    float s = TableSpeed(zone) * CompanyRules::ZoneSpeedFactor(state.company);
    float c = hooks.captainSpeedBoost ? hooks.captainSpeedBoost(zone) : 0.0f;
    // The tap and booster speeds are added, while the captain's share scales the zone's own pace:
    // tap 1, booster 0, s 1.2 and c 0.5 give 1 + 0 + 1.2 + 0.6 = 2.8.
    return numSpeedClick + numSpeedBooster + s + s * c;
}

void GameManager::RegisterWalk(int zone, const std::shared_ptr<eng::Tween>& tween) {
    if (zone < 0 || zone >= kZones || !tween) {
        return;
    }
    // The tween's present time scale is stored as the applied one, so the next UpgradeSpeedForZone
    // retimes the walk just when the zone's speed differs from it.
    listListTweener[zone].push_back(ZoneWalk{tween, tween->TimeScale()});
}

void GameManager::UpgradeSpeedForZone(int zone) {
    if (zone < 0 || zone >= kZones) {
        return;  // zone 3 is the sale yard's captain slot
    }
    const float v = ZoneSpeedFactor(zone);
    auto& walks = listListTweener[zone];
    // Finished walks no longer need their speed; dropping them keeps the list short.
    walks.erase(std::remove_if(walks.begin(), walks.end(),
                               [](const ZoneWalk& w) { return !w.tween->IsActive(); }),
                walks.end());
    for (ZoneWalk& walk : walks) {
        // Update calls this every frame during a tap speed-up. Without the comparison, each frame
        // would start another 0.1 second change on every walk.
        if (walk.appliedScale != v) {
            GetEngine().tweens.TimeScale(walk.tween, v, 0.1f)->SetEase(eng::Ease::Linear);
            walk.appliedScale = v;
        }
    }
    for (eng::GameObject* worker : listListWorker[zone]) {
        if (auto* controller = worker->GetComponent<WorkerController>();
            controller && controller->anim) {
            // The animation takes the new speed at once, while the walk eases into it.
            controller->anim->speed = v;
        }
    }
}

// The yard follows one pointer: the mouse, which the platform also drives from a phone's first
// finger. Other fingers (a pinch's second one) neither hold nor release a tap.
bool GameManager::PrimaryHeld() const {
    return GetInput().GetMouseButton(0);
}

bool GameManager::PrimaryReleased() const {
    return GetInput().GetMouseButtonUp(0);
}

glm::vec2 GameManager::PrimaryPosition() const {
    return GetInput().MousePosition();
}

bool GameManager::IsPointerOverUIObject() const {
    return eng::UiTree::IsPointerOverUI(GetEngine());
}

bool GameManager::IsMouseOverUI() const {
    return IsPointerOverUIObject();
}

void GameManager::Update() {
    const float dt = GetTime().deltaTime;
    if (PrimaryHeld()) {
        // Adds up how long the pointer is held; the release below compares the total with the tap
        // limit and sets it back to 0.
        timeClick += dt;
        if (!IsMouseOverUI() && hooks.closeUpgradePopups) {
            hooks.closeUpgradePopups();
        }
    }
    if (PrimaryReleased()) {
        // A long hold, a release over the UI or a running booster starts no speed-up. A further
        // tap during one sets the timer back to its full length instead of adding to it.
        if (timeClick < kTapSeconds && !IsMouseOverUI() && !isbosterspeedup) {
            isclickspeedup = true;
            timespeedup = kTapSpeedUpSeconds;
        }
        timeClick = 0.0f;
        // The effect appears on every release, also after a long hold or over the UI.
        InitTapFX();
    }
    if (isclickspeedup) {
        timespeedup -= dt;
        if (timespeedup > 0.0f) {
            SetSpeedUpLooks(true);
            numSpeedClick = kTapSpeedUp;
        } else {
            isclickspeedup = false;
            SetSpeedUpLooks(false);
            numSpeedClick = 0.0f;
        }
        // The zones are updated in the ending frame too, after numSpeedClick has gone back to 0;
        // that last pass returns walks and animations to normal speed.
        for (int z = 0; z < kZones; ++z) {
            UpgradeSpeedForZone(z);
        }
    }
}

void GameManager::SetSpeedUpLooks(bool on) {
    for (eng::GameObject* worker : listWorker) {
        if (auto* controller = worker->GetComponent<WorkerController>();
            controller && controller->trail) {
            controller->trail->SetActive(on);
        }
    }
    for (eng::GameObject* effect : listDecorEffects) {
        effect->SetActive(on);
    }
}

void GameManager::InitTapFX() {
    PoolObjectManager* pools = PoolObjectManager::Instance();
    eng::GameObject* fx = pools ? pools->GetNextEffectPooling("tap_fx") : nullptr;
    // Without a pool manager or a pooled effect the tap simply has no visual.
    if (!fx) {
        return;
    }
    glm::vec2 p = PrimaryPosition();
    fx->transform.SetPosition({p.x, p.y, 0.0f});
    fx->SetActive(true);
    StartCoroutine(CoHideAfter(fx, 1.0f));
}

eng::Routine GameManager::CoHideAfter(eng::GameObject* object, float seconds) {
    // The object may be destroyed during the wait, so a weak reference is held and asked again
    // afterwards instead of using the raw pointer.
    eng::WeakRef<eng::GameObject> ref(object);
    co_await eng::WaitForSeconds{seconds};
    if (eng::GameObject* o = ref.Get()) {
        o->SetActive(false);
    }
}

}  // namespace qf

#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/core/YardHud.hpp"
#include "game/sale/SaleUpgradeList.hpp"

#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class Tween;
}  // namespace eng

namespace qf {

class GameManager;

class DataManager;

class UpgradeController;

class ShipComController;
class WorldBar;

// The test and sale yard of the current map: the waiting points, the single test place and the
// way out to sea, the ships completed here from launch to sail-away, the test speed and the sale
// price, and the sale-upgrade rows. It creates each completed ship with its testers, customer,
// celebrating workers and push boat; those run their own lives.
class SaleManager : public eng::Component {
public:
    // The yard's managers, handed by its builder; null once gone.
    eng::WeakRef<DataManager> dataManager;
    eng::WeakRef<GameManager> gameManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr int kZones = 3;
    static constexpr int kCelebWorkers = 4;

    static SaleManager* Instance() { return instance.Get(); }

    // --- scene references, set by the sale yard's builder ---
    // Per zone, where its completed ship waits for the test place.
    std::array<eng::GameObject*, kZones> listPosFirstZone{};
    // Test places (only the first is used), tester places and test effects per test place.
    std::vector<eng::GameObject*> listPosParking;
    std::vector<eng::GameObject*> listPosTester;
    std::vector<eng::GameObject*> listTestShipEffect;
    // Entry 0: where customers appear; entry k + 1: where the customer of test place k stops.
    std::vector<eng::GameObject*> listCustomerPathPos;
    // The way out to sea, in route order (their x and z are used).
    std::vector<eng::GameObject*> listPosSail;
    // Per zone, its completed ship (carries a ShipComController).
    std::array<eng::Prefab, kZones> listShipComplete{};
    eng::GameObject* shipParent = nullptr;
    eng::GameObject* saleParent = nullptr;
    // Per zone, the launch platform at the waiting point, the gate ("up", "down") and the
    // barrier's progress bar.
    std::array<eng::GameObject*, kZones> listLaunchShipObject{};
    std::array<eng::Animator*, kZones> listGateAnim{};
    std::array<WorldBar*, kZones> listBarrierProgress{};
    eng::Prefab pushShipTemplate;
    eng::Prefab testerTemplate;
    eng::Prefab customerTemplate;
    eng::Prefab workerCelebTemplate;
    // The sale-upgrade screen's rows and panel.
    SaleUpgradeList upgrades;

    // Called once per frame while at least one completed ship waits and the test place is
    // taken: the advertisement offers of the sale yard count their appear time there.
    std::function<void()> stepWaitingOffers;

    // --- state ---
    // Per zone, a completed ship exists and has not begun its sale.
    std::array<bool, kZones> listShipCompleteWait{};
    // The ship whose test began last: the complete-test offer sells it.
    eng::WeakRef<ShipComController> currentShipComplete;
    // False while a test runs. No test has run yet at start, so no offer to end one shows.
    bool isCompleteTest = true;
    // The test-speed multiplier: 1, or 2 while the double-test-speed offer runs.
    float numSpeedBooster = 1.0f;
    // The running test's progress tween (at most one).
    std::vector<std::shared_ptr<eng::Tween>> listTestShipTweener;
    std::vector<eng::GameObject*> listTester;
    // Finished ships not yet sold (counted at the last decor piece and at the sail-away).
    int numParking = 0;
    // The last turn given to a ship stopping at its waiting point.
    int numWaitTurn = 0;

    // The zone's ship was launched: its completed ship sets out and four workers celebrate.
    void InitShipCompleted(int zone);
    eng::Routine CoWaitInitWorker(int zone);
    void InitWorkerCeleb(int zone, int numWork);
    // A push boat behind the ship, as its child.
    void InitPushShip(eng::GameObject* goShip);
    void InitTester(int numParking);
    void InitCustomer(int numParking);
    // After loading: the ship in the sale at the test place, its test resuming; a ship that
    // had not begun its sale, stopped at its waiting point (its turn after those stopped
    // before it).
    ShipComController* LoadShipCompletedTest(int zone, glm::vec3 pos);
    ShipComController* LoadShipCompletedStop(int zone, glm::vec3 pos);
    // The ship stops at its waiting point: it takes the next turn for the test place.
    void TakeWaitTurn(ShipComController& ship);
    // Of the ships stopped at their waiting points, the one whose turn comes first, or null.
    ShipComController* NextWaiting() const;
    // Gives the running test the current test speed (over 0.1 s).
    void UpgradeSpeedTest();

    // Nominal test duration, seconds.
    float TestingTime() const;
    // The time scale of a test: (table speed + sale captain's boost) × booster multiplier.
    float TestSpeed() const;
    // What a sale pays: the table's price × (1 + the sale captain's income boost).
    double SalePrice() const;
    // 2 while the double-income booster runs, else 1.
    double IncomeBooster() const;
    // Completed ships stopped at their waiting points.
    int ShipsWaiting() const;
    // Every completed ship still in the yard.
    std::vector<ShipComController*> Ships() const;

    // --- the sale-upgrade screen ---
    void InitSaleUpgrade();
    void RefreshUI();
    // A sale row's press: buys its levels if the money still pays for them at the price shown.
    void BuyUpgrade(UpgradeController& row);
    float GetUpgradeCost(int number, int i);
    float GetMaxUpgradeCost(int number, int i);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    ShipComController* CreateShip(int zone, glm::vec3 pos);
    int CurrentMap() const;
    float TableSpeed() const;

    static inline eng::WeakRef<SaleManager> instance;
    std::vector<eng::WeakRef<ShipComController>> ships;
};

}  // namespace qf

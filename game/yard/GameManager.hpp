#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"
#include "game/core/GameState.hpp"
#include "game/core/ShipData.hpp"
#include "game/core/YardHud.hpp"
#include "game/yard/YardHooks.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Tween;
}

namespace qf {

class DataManager;
class ShipController;
class WorkerController;

// The construction side of the current map: each unlocked zone's ship under construction and
// its workers, the launch of finished ships and the next hull, the zones' working speed with the
// tap speed-up, and the income earned while the game was closed.
class GameManager : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr int kZones = 3;
    static constexpr int kMaxWorkersPerZone = 10;
    static constexpr float kNewHullDelay = 10.0f;
    // Time away is paid up to 6 hours (the Shop's night shift adds to it).
    static constexpr int kOfflineCapSeconds = 21600;
    // Time away pays this share of the rows' income a second: about a third of what the yard
    // really earned in the minutes before (its walks, crane and test place hold the rows' pace
    // back, the sale yard and the level bar add to it); measured by the bot's casual player.
    static constexpr double kOfflineShare = 0.27;
    static constexpr float kTapSeconds = 0.2f;
    static constexpr float kTapSpeedUpSeconds = 5.0f;
    static constexpr float kTapSpeedUp = 0.5f;
    // Local scale of a decor piece's transport copy under its dock.
    static constexpr float kDecorCopyScale = 4.0f;

    explicit GameManager(GameState& yardState) : state(yardState) {}

    // The yard's instance while its scene runs, else null.
    static GameManager* Instance() { return instance.Get(); }

    // The yard's game state: the zones' levels, unlocks and part counts this builds from.
    GameState& state;

    // A walk tween of a zone with the time scale last asked of it.
    struct ZoneWalk {
        std::shared_ptr<eng::Tween> tween;
        float appliedScale = 1.0f;
    };

    // --- scene references, set by the yard builder ---
    DataManager* dataManager = nullptr;
    ShipData shipData;
    eng::GameObject* panelWorker = nullptr;
    eng::Prefab workerTemplate;
    std::vector<glm::vec3> listPosInstantiateShipWork;
    std::vector<eng::GameObject*> listPosInstantiateDecorShipWork;
    std::vector<eng::GameObject*> listEffectCoinBlast;
    std::vector<eng::GameObject*> listDecorEffects;
    YardHooks hooks;

    // --- state ---
    // The ship under construction per zone of the current map; empty while a zone is not set up.
    std::array<eng::WeakRef<eng::GameObject>, kZones> listShipWorking{};
    bool isbosterspeedup = false;
    std::array<std::vector<eng::GameObject*>, kZones> listListWorker{};
    std::vector<eng::GameObject*> listWorker;
    float timespeedup = 0.0f;
    bool isclickspeedup = false;
    float numSpeedBooster = 0.0f;
    float numSpeedClick = 0.0f;
    float koeffmoney = 1.0f;
    std::array<std::vector<eng::GameObject*>, kZones> listListDecorTransportObject{};
    std::array<std::vector<eng::GameObject*>, kZones> listListDecorObject{};
    // Decor pieces delivered to each zone's ship under construction.
    std::array<int, kZones> listNumPartDecorCompleted{};
    // Parts shown but not paid yet, per zone: the saved count leaves them out, so a save taken
    // in that second neither loses their pay nor keeps a part that was never paid.
    std::array<int, kZones> listNumPartAwaitingPay{};
    int offlineTime = 0;
    double moneyOffline = 0.0;
    // Every walk of each zone that may still be running (finished ones are dropped).
    std::array<std::vector<ZoneWalk>, kZones> listListTweener{};
    bool isMainScene = true;
    float timeClick = 0.0f;
    bool isShowAds = false;

    // Parts built on the zone's ship under construction; nothing while the zone has no ship.
    std::optional<int> ShipPartsCompleted(int zone) const;
    // The zone's ShipController, or null while the zone is not set up.
    ShipController* Ship(int zone) const;
    // Global zone index of a zone of the current map.
    int GlobalZone(int zone) const;

    void LoadData();
    // Creates the zone's ship and restores its saved progress.
    void SetUpShip(int index);
    // Resets the zone's ship for a new, empty hull and brings its crew.
    void SetUpNewShip(int index);
    // Launches the zone's finished ship; a new hull follows 10 s later.
    void MoveShip(int index);
    // Staffs the zone (one worker a second), or, with every part claimed, resumes its decor.
    void SetUpWorkerForZone(int workZone);
    void SetUpWorker(int workZone);
    // Sends the zone's idle workers back to work and adds only the workers its level allows
    // beyond those it has (the first foreman's hire ends the lessons' one-trip rule).
    void ResumeZoneWorkers(int workZone);
    // A worker bought by an upgrade: it arrives by the landing route.
    void SetUpNewWorker(int workZone);
    // Shows the built part on the zone's hull and counts it; its pay follows a second later.
    void CompletePart(int workZone, int index);
    // The pay of a part completed earlier has been added to the money.
    void PartPaid(int workZone);
    // Applies the zone's speed factor to its running walks and its workers' animators.
    void UpgradeSpeedForZone(int zone);
    // The zone speed factor: tap speed-up + booster + table speed × (1 + captain's boost).
    float ZoneSpeedFactor(int zone) const;
    // A walk just started by a worker of the zone; it follows the zone's speed from now on.
    void RegisterWalk(int zone, const std::shared_ptr<eng::Tween>& tween);
    // Takes a leaving worker out of the zone's and the yard's lists.
    void RemoveWorker(int zone, eng::GameObject* worker);
    void InitTapFX();
    bool IsMouseOverUI() const;
    bool IsPointerOverUIObject() const;
    // The highest money one finished part pays among the current map's unlocked zones.
    float GetMaxIncome() const;
    // Offers the income of `seconds` away in the welcome-back popup, as a start after them does.
    void OfferOffline(int seconds);
    // What a second away pays: the rows' income of every open map, shares included, times
    // kOfflineShare.
    double OfflineIncomePerSecond() const;
    // Table speed of the zone's speed level, and the worker count of its worker level.
    float TableSpeed(int zone) const;
    int CrewSize(int zone) const;

    eng::Routine CoWaitSetUpWorker(int workZone, int max);
    eng::Routine CoWaitMoveShip(int index);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    // Offers the income of the time away when at least threshold seconds have passed.
    void OfflineCheck(int thresholdSeconds);
    // The hidden transport copy of a decor piece at the zone's dock, with its box collider.
    eng::GameObject* MakeTransportCopy(const eng::GameObject& piece, const std::string& hullName,
                                       eng::GameObject* dock, int zone);
    eng::Routine CoHideAfter(eng::GameObject* object, float seconds);
    // A hull's counts back to none, its parts and decoration hidden, the hull shown or not.
    void ClearShip(ShipController& ship, int index, bool hullShown);
    void SetSpeedUpLooks(bool on);
    bool PrimaryHeld() const;
    bool PrimaryReleased() const;
    glm::vec2 PrimaryPosition() const;

    static inline eng::WeakRef<GameManager> instance;
};

}  // namespace qf

#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng {
class GameObject;
class Tween;
}  // namespace eng

namespace qf {

class DataManager;

class SaleManager;

class WorldBar;

// A completed ship from its launch to its sail-away: out of its zone to the zone's waiting
// point, through the zone's gate to the single test place when its turn comes, tested while its
// bar fills, handed to a customer, paid for, and sailed out to sea, where it is destroyed.
class ShipComController : public eng::Component {
public:
    // The sale yard and the save's manager, handed by the sale yard that made the ship.
    eng::WeakRef<SaleManager> saleManager;
    eng::WeakRef<DataManager> dataManager;

    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    // Children used by index: shown while leaving the zone; the test visual; the push boat.
    static constexpr int kChildLaunch = 1;
    static constexpr int kChildTest = 3;
    static constexpr int kChildPushBoat = 4;
    // How far the ship and its launch platform sink at the gate.
    static constexpr float kShipSink = 0.43f;
    static constexpr float kPlatformSink = 0.45f;
    // The barrier's bar fills while the gate opens.
    static constexpr float kBarrierSeconds = 4.0f;

    // Scene units per second.
    float speed = 1.5f;
    int zone = 0;
    // The test bar above the ship and its holder.
    eng::GameObject* progressObject = nullptr;
    WorldBar* progressBar = nullptr;
    std::vector<glm::vec3> listSailPath;
    // Standing at the waiting point, waiting for the test place.
    bool isStop = false;
    // Its turn for the test place, given when it stopped at its waiting point.
    int waitTurn = 0;
    // From the start of the test until the ship sets sail.
    bool isTest = false;

    // Leaves the zone for its waiting point (right after creation).
    void SetShipGo(int zone);
    // Resumes a test with the saved time left (after loading).
    void SetProgressSale(int numParking);
    // Ends the test and sells the ship; the sale runs once whoever asks for it first.
    void GoSail(int numParking);
    // Pays the sale price with a big coin rising from the target.
    void InitMoney(eng::GameObject* target);
    // The sale steps have begun (the customer is on the way).
    bool IsSold() const { return saleStarted; }
    // Its price has been paid (it sails away).
    bool IsPaid() const { return paid; }
    // The test's progress, 0..1.
    float TestProgress() const;

    // The heading of a ship brought from a waiting point along the channel to the test place:
    // its bow along the channel (0 when they line up).
    static float ChannelYaw(glm::vec3 waiting, glm::vec3 testPlace);

    float GetTimeTransport2Point(glm::vec3 start, glm::vec3 des) const;
    static float GetDistancePath(const std::vector<glm::vec3>& listPos);
    float GetTimeTransport(const std::vector<glm::vec3>& listPos) const;

    eng::Routine CoWaitShipGo(int zone);
    eng::Routine CoWaitShipSale(int zone);
    eng::Routine CoWaitBarrierProgress(int zone, float delay);
    eng::Routine SetProgressBar(int numParking, float timeToTest);
    eng::Routine CoWaitGoSail(int numParking);
    // Shows or hides a child look (kChildLaunch, kChildTest ...) when the model has it.
    void ShowChild(int index, bool shown);

    void Start() override;
    void Update() override;

private:
    float ConstantTestingTime() const;

    std::shared_ptr<eng::Tween> testTween;
    eng::GameObject* tester = nullptr;
    bool saleStarted = false;
    bool paid = false;
};

}  // namespace qf

#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace eng

namespace qf {

// A zone's cargo crane: a base on rails with a slewing jib (TrucXoay), a trolley (Truot) running
// along it, a hook (Moc) on a rope (Day). It lifts each decor piece from the dock onto the ship,
// and launches the ship once the last piece is on and the zone may send it to the sale yard.
class StruckController : public eng::Component {
public:
    static constexpr float kTrolleySeconds = 1.0f;
    static constexpr float kHookSeconds = 1.0f;
    static constexpr float kTurnSeconds = 2.0f;
    static constexpr float kTravelSeconds = 1.0f;

    eng::GameObject* truckObject = nullptr;
    eng::GameObject* effectSmoke = nullptr;
    int workZone = 0;
    eng::Transform* TrucXoay = nullptr;
    eng::Transform* Truot = nullptr;
    eng::Transform* Moc = nullptr;
    eng::Transform* Day = nullptr;
    float CurrentAngle = 0.0f;
    bool lockRotate = false;
    bool lockMoveTruot = false;
    float currentValue = 0.0f;
    float maxValue = 0.0f;
    float minValue = 0.0f;
    float rank = 0.0f;
    float currentHigh = 0.0f;
    float maxHigh = 0.0f;
    float minHigh = 0.0f;
    float rankHigh = 0.0f;
    bool lockMoveHigh = false;
    glm::vec3 posCrane{0.0f};
    // The zone's ship has all its decor and waits for launch.
    bool isFinish = false;

    // One delivery: the routine CauHangIE.
    void RunCrane();
    // Trolley along the jib, 0 (minValue) .. 1 (maxValue); ignored while the trolley moves.
    void MoveTruot(float value);
    // Hook, 0 (minHigh, rope paid out) .. 1 (top); ignored while the hook moves.
    void MoveCau(float value);
    // Turns the jib by direction × angle degrees; ignored while it turns.
    void Rotation(int direction, int angle);
    // The base slides along its rails level with the next piece's place on the ship, and back.
    void FindPath();
    void ReturnPath();
    // Sets the carried piece down on the ship and counts it; the next delivery starts at once,
    // or, after the last piece, the ship is ready.
    void ApplyPart();

    // The launch seen through: the ship is ready and waits for its zone, or is being launched.
    bool IsLaunching() const { return launching; }

    eng::Routine CauHangIE();
    eng::Routine CoWaitMoveShip();

    void Start() override;
    // The launch: a ready ship leaves as soon as its zone may send one to the sale yard.
    void Update() override;

private:
    int GlobalZone() const;
    // The jib's shown yaw, which its turn tweens move.
    float shownAngle = 0.0f;
    bool launching = false;
    eng::ParticleEffect* smokeShown = nullptr;
    bool waitLogged = false;
};

}  // namespace qf

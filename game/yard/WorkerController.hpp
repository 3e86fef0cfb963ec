#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace eng {
class Animator;
class GameObject;
class Tween;
}  // namespace eng

namespace qf {

class GameManager;
class ShipController;

// One worker of a zone: claims the hull's next part, walks the low or high route to it, works
// 2 s (the part shows after 1 s, pays after 2 s), walks back and rests 1 s, until no part is left.
class WorkerController : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kDefaultSpeed = 10.0f;

    enum class Route { None, Low, High };
    // What the next claim of a hull holds: the route to the part and its work effect.
    struct PartPlan {
        Route route = Route::None;
        int effect = 1;
    };
    // The route and effect of part t of the ship, from its five thresholds.
    static PartPlan PlanFor(const ShipController& ship, int t);

    int workZone = 0;
    eng::Animator* anim = nullptr;
    eng::GameObject* effectObject = nullptr;
    eng::GameObject* effectObject2 = nullptr;
    eng::GameObject* trail = nullptr;
    std::vector<glm::vec3> listWorkingPath;
    std::vector<glm::vec3> listReturnPath;
    float speed = kDefaultSpeed;
    int numPartWorking = 0;
    int numEffect = 1;
    bool isLanding = false;

    void Start() override;

    void SetLanding();
    // Claims the next part and walks to it; with no part left, leaves (or, with the ship's
    // decor complete, stays idle).
    void SetWorkingPath();
    void SetWorking();
    void SetWorkingHigh();
    void SetWorkingPillarPath();
    void SetWorkingHighPath();
    void SetReturnFactory();
    void SetReturnFactoryHigh();
    void SetReturnPillarPath();
    void SetReturnHighPath();
    eng::Routine CoWaitCompleteLowPart(std::shared_ptr<eng::Tween> tween);
    eng::Routine CoWaitCompleteHighPart(std::shared_ptr<eng::Tween> tween);
    eng::Routine CoWaitReturnFactory(std::shared_ptr<eng::Tween> tween);
    eng::Routine CoWaitReturnFactoryHigh(std::shared_ptr<eng::Tween> tween);

    // Sum of the straight distances between consecutive points; 0 for fewer than two.
    static float GetDistancePath(const std::vector<glm::vec3>& points);
    // Seconds a walk along the points takes at this worker's speed (zone factor 1).
    float GetTimeTransport(const std::vector<glm::vec3>& points) const;

    // Where this worker is in its cycle, for tests and tools.
    enum class Phase { Landing, Walking, Working, Returning, Resting, Leaving, Idle };
    Phase CurrentPhase() const { return phase; }

private:
    ShipController* Ship() const;
    void Play(const char* state);
    // Builds listWorkingPath to the next part from the near or far list and makes the claim.
    void BuildWorkingPath(const std::vector<eng::GameObject*>& nearList,
                          const std::vector<eng::GameObject*>& farList);
    void BuildReturnPath(const std::vector<eng::GameObject*>& nearList,
                         const std::vector<eng::GameObject*>& farList);
    std::shared_ptr<eng::Tween> Walk(const std::vector<glm::vec3>& points);
    eng::Routine CoWorkAtPart(std::shared_ptr<eng::Tween> tween, bool high);
    // The walk back of the low or high kind, with its return routine.
    void ReturnToFactory(bool high);
    void Leave();

    Phase phase = Phase::Idle;
};

}  // namespace qf

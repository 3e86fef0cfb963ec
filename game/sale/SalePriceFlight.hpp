#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Prefab.hpp"

#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace eng

namespace qf {

// A ship's price, shown big where it was sold and flown into the money counter, so every sale
// reaches the player wherever the camera is: from the edge of the screen when the sale is off it.
class SalePriceFlight : public eng::Component {
public:
    static SalePriceFlight* Instance() { return instance.Get(); }

    // --- scene settings ---
    // A price: a coin and the amount's label, made on the HUD's canvas above the rest.
    eng::Prefab pricePrefab;
    eng::Transform* canvas = nullptr;
    // What the price flies into, and what pulses and bursts as it lands.
    eng::Transform* counter = nullptr;
    eng::Transform* counterPanel = nullptr;
    eng::ParticleEffect* burst = nullptr;

    static constexpr float kPopSeconds = 0.35f;
    static constexpr float kShowSeconds = 0.8f;
    static constexpr float kFlySeconds = 0.75f;
    static constexpr float kLandSeconds = 0.25f;
    // How far inside the screen's edges a price from off screen appears, as a share of the width.
    static constexpr float kEdgeShare = 0.16f;

    // Shows the amount over the world point and flies it into the counter (looks only).
    void Fly(const glm::vec3& world, double amount);

    void Awake() override;
    void OnDestroy() override;

private:
    eng::GameObject* Take();
    eng::Routine CoFly(eng::WeakRef<eng::GameObject> price);

    static inline eng::WeakRef<SalePriceFlight> instance;
    std::vector<eng::WeakRef<eng::GameObject>> made;
};

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
class GameObject;
class ParticleEffect;
}  // namespace eng

namespace qf {

// Puffs black smoke from a crane's engine at random intervals of 6 to 10 s.
class CraneController : public eng::Component {
public:
    eng::Animator* craneAnimator = nullptr;
    eng::GameObject* effectKhoiden = nullptr;
    float deltaTime = 0.0f;
    float timeEffect = 6.0f;

    void Start() override;
    void Update() override;

private:
    eng::ParticleEffect* smoke = nullptr;
};

}  // namespace qf

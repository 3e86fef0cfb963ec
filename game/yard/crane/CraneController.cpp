#include "game/yard/crane/CraneController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"

namespace qf {

void CraneController::Start() {
    if (craneAnimator) {
        craneAnimator->SetEnabled(false);
    }
}

void CraneController::Update() {
    deltaTime += GetTime().deltaTime;
    if (deltaTime <= timeEffect) {
        return;
    }
    if (effectKhoiden) {
        effectKhoiden->SetActive(true);
        if (auto* smoke = effectKhoiden->GetComponent<eng::ParticleEffect>()) {
            smoke->Play();
        }
    }
    timeEffect = GetRandom().Range(6.0f, 10.0f);
    deltaTime = 0.0f;
}

}  // namespace qf

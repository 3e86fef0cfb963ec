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
    if (!GetEngine().presenting) {
        RestWhileUnseen();  // its puffs of smoke are only there to be seen
        return;
    }
    deltaTime += GetTime().deltaTime;
    if (deltaTime <= timeEffect) {
        // A puff that has blown away rests hidden, so nothing is simulated between puffs.
        if (smoke && effectKhoiden->ActiveSelf() && !smoke->IsPlaying()) {
            effectKhoiden->SetActive(false);
        }
        return;
    }
    if (effectKhoiden) {
        effectKhoiden->SetActive(true);
        smoke = effectKhoiden->GetComponent<eng::ParticleEffect>();
        if (smoke) {
            smoke->Play();
        }
    }
    timeEffect = GetEffectsRandom().Range(6.0f, 10.0f);
    deltaTime = 0.0f;
}

}  // namespace qf

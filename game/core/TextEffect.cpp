/*
 * Grows a panel from nothing to full size whenever it is enabled and shrinks it again on
 * dismissal, where a timed routine deactivates it; one flag makes repeated dismissals harmless.
 */
#include "game/core/TextEffect.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace qf {

void TextEffect::OnEnable() {
    disappearing = false;
    eng::Transform& t = gameObject->transform;
    // A shrink still running would otherwise fight the new tween over the same scale.
    GetEngine().tweens.Kill(*gameObject);
    t.localScale = glm::vec3(0.0f);
    GetEngine().tweens.Scale(t, glm::vec3(1.0f), kSeconds)->SetEase(eng::Ease::Linear);
}

void TextEffect::OnDisappear() {
    if (disappearing || !gameObject->ActiveInHierarchy()) {
        return;
    }
    disappearing = true;
    GetEngine().tweens.Kill(*gameObject);
    GetEngine()
        .tweens.Scale(gameObject->transform, glm::vec3(0.0f), kSeconds)
        ->SetEase(eng::Ease::Linear);
    StartCoroutine(CoWaitDisappear());
}

eng::Routine TextEffect::CoWaitDisappear() {
    co_await eng::WaitForSeconds{kSeconds};
    disappearing = false;
    gameObject->SetActive(false);
}

}  // namespace qf

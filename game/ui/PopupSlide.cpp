/*
 * Remembers the panel's resting position once, in Awake, and on each enable puts the panel
 * kDistance below it and tweens it back up.
 */
#include "game/ui/PopupSlide.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTweens.hpp"

namespace qf {

void PopupSlide::Awake() {
    if (const auto* rect = gameObject->GetComponent<eng::RectTransform>()) {
        rest = rect->AnchoredPosition();
    }
}

void PopupSlide::OnEnable() {
    auto* rect = gameObject->GetComponent<eng::RectTransform>();
    if (!rect) {
        return;
    }
    eng::TweenManager& tweens = GetEngine().tweens;
    // A slide cut short by hiding is stopped first; since rest is not measured again, reopening
    // midway cannot shift the final place.
    tweens.Kill(*gameObject);
    rect->SetAnchoredPosition(rest - glm::vec2(0.0f, kDistance));
    eng::UiTweens::AnchoredPosition(tweens, *rect, rest, seconds)->SetEase(eng::Ease::Linear);
}

}  // namespace qf

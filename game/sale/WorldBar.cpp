#include "game/sale/WorldBar.hpp"

#include "engine/scene/GameObject.hpp"

#include <algorithm>

namespace qf {

namespace {
// An empty bar keeps a sliver of its fill, so it never collapses to a degenerate scale.
constexpr float kLeast = 0.001f;
}  // namespace

void WorldBar::Awake() {
    SetFillAmount(fillAmount);
}

void WorldBar::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (!fill) {
        return;
    }
    const float shown = std::max(fillAmount, kLeast) * length;
    glm::vec3& scale = fill->transform.localScale;
    scale.x = shown;
    glm::vec3& at = fill->transform.localPosition;
    at.x = (shown - length) * 0.5f;
}

}  // namespace qf

/*
 * Shows a sale's amount as a label that pops up over the sale's screen position, rises, then arcs
 * into the money counter, which bursts and pulses when it lands. Fly takes a price object from a
 * small pool, places it and hands it to CoFly, which runs the timed steps and switches the object
 * off so Take can hand it out again. No money changes hands here, so the caller must credit the
 * amount itself.
 */
#include "game/sale/SalePriceFlight.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/UnitConverter.hpp"

#include <algorithm>

namespace qf {

void SalePriceFlight::Awake() {
    instance = eng::WeakRef<SalePriceFlight>(this);
}

void SalePriceFlight::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<SalePriceFlight>();
    }
}

// An inactive object counts as free, so overlapping sales get separate labels and the pool grows
// to the largest number in flight at once. Returns null without a prefab or canvas.
eng::GameObject* SalePriceFlight::Take() {
    for (const eng::WeakRef<eng::GameObject>& ref : made) {
        if (eng::GameObject* o = ref.Get(); o && !o->ActiveSelf()) {
            return o;
        }
    }
    if (!pricePrefab.build || !canvas) {
        return nullptr;
    }
    eng::GameObject* o = GetEngine().Instantiate(pricePrefab, canvas);
    o->SetActive(false);
    made.emplace_back(o);
    return o;
}

void SalePriceFlight::Fly(const glm::vec3& world, double amount) {
    eng::Engine& engine = GetEngine();
    const eng::Camera* camera = eng::Camera::Main(engine);
    eng::GameObject* price = camera && counter ? Take() : nullptr;
    if (!price) {
        return;
    }
    if (auto* label = price->GetComponentInChildren<eng::Text>(true)) {
        label->text = "+" + UnitConverter::ConvertDown(amount);
    }
    // A sale off the screen shows at the edge nearest to it, well inside, where it is read.
    const glm::vec2 size(static_cast<float>(std::max(engine.screen.width, 1)),
                         static_cast<float>(std::max(engine.screen.height, 1)));
    // At a width of 1000 the edge is 160, so x stays within 160 to 840; at a height of 2000, y
    // stays within 600 to 1400.
    const float edge = size.x * kEdgeShare;
    const glm::vec3 at = camera->WorldToScreenPoint(world);
    const glm::vec3 start{std::clamp(at.x, edge, size.x - edge),
                          std::clamp(at.y, size.y * 0.3f, size.y * 0.7f), 0.0f};
    price->transform.SetPosition(start);
    // Zero scale before activation keeps a reused price from showing at its last size before the
    // pop starts.
    price->transform.localScale = glm::vec3(0.0f);
    price->SetActive(true);
    StartCoroutine(CoFly(eng::WeakRef<eng::GameObject>(price)));
}

eng::Routine SalePriceFlight::CoFly(eng::WeakRef<eng::GameObject> ref) {
    eng::TweenManager& tweens = GetEngine().tweens;
    eng::GameObject* price = ref.Get();
    if (!price) {
        co_return;
    }
    const float scale = 1.0f;
    tweens.Scale(price->transform, glm::vec3(scale * 1.15f), kPopSeconds)
        ->SetEase(eng::Ease::OutCubic)
        .SetLooksOnly();
    const glm::vec3 start = price->transform.Position();
    tweens.Move(price->transform, start + glm::vec3(0.0f, 40.0f, 0.0f), kPopSeconds + kShowSeconds)
        ->SetEase(eng::Ease::OutSine)
        .SetLooksOnly();
    co_await eng::WaitForSeconds{kPopSeconds + kShowSeconds};
    // The object may have been destroyed during the wait, so the weak reference is read again.
    price = ref.Get();
    if (!price || !counter) {
        co_return;
    }
    // An arc into the counter, shrinking as it goes.
    const glm::vec3 from = price->transform.Position();
    const glm::vec3 to = counter->Position();
    // The middle point lies 80 back towards the start: from x 200 to 800 it is at 420, not 500.
    const glm::vec3 bend{(from.x + to.x) * 0.5f + (from.x < to.x ? -1.0f : 1.0f) * 80.0f,
                         std::max(from.y, to.y) - 40.0f, 0.0f};
    tweens.Path(price->transform, {from, bend, to}, kFlySeconds, eng::PathType::CatmullRom, 12)
        ->SetEase(eng::Ease::InOutSine)
        .SetLooksOnly();
    tweens.Scale(price->transform, glm::vec3(0.45f), kFlySeconds)
        ->SetEase(eng::Ease::InSine)
        .SetLooksOnly();
    co_await eng::WaitForSeconds{kFlySeconds};
    if (eng::GameObject* o = ref.Get()) {
        // Being inactive is what returns the price to Take's pool.
        o->SetActive(false);
    }
    if (burst) {
        burst->gameObject->SetActive(true);
        burst->Play();
    }
    if (counterPanel) {
        // Setting the scale outright keeps pulses from adding up when landings overlap.
        counterPanel->localScale = glm::vec3(1.18f);
        tweens.Scale(*counterPanel, glm::vec3(1.0f), kLandSeconds)
            ->SetEase(eng::Ease::OutQuad)
            .SetLooksOnly();
    }
}

}  // namespace qf

/*
 * Clones a prefab near the striking point with a small random offset and hands the clone to the
 * engine for delayed destruction.
 */
#include "game/yard/Hamer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace qf {

void Hamer::ShowFX() {
    SwarmEffect();
}

void Hamer::SwarmEffect() {
    if (!exportFX || !point) {
        return;
    }
    eng::Engine& engine = GetEngine();
    eng::GameObject* fx = engine.Instantiate(exportFX, transform->Parent());
    eng::Random& random = GetEffectsRandom();
    float x = random.Range(-0.2f, 0.2f);
    float y = random.Range(-0.2f, 0.2f);
    float z = random.Range(-0.1f, 0.1f);
    // The clone hangs under this object's parent but takes the point's local position, so the two
    // line up only when point shares that parent.
    fx->transform.localPosition = point->transform.localPosition + glm::vec3(x, y, z);
    fx->SetActive(true);
    engine.Destroy(fx, timeDestroy);
}

}  // namespace qf

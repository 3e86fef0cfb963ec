#include "game/ui/WorldLabel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Show.hpp"

namespace qf {

void WorldLabel::LateUpdate() {
    eng::GameObject* object = target.Get();
    if (!object && findTarget) {
        object = findTarget();
        if (object) {
            target = eng::WeakRef<eng::GameObject>(object);
        }
    }
    const eng::Engine& engine = GetEngine();
    const eng::Camera* camera = eng::Camera::Main(engine);
    if (!object || !camera || !plate || !object->ActiveInHierarchy()) {
        Show(plate, false);
        return;
    }
    const glm::vec3 at = camera->WorldToScreenPoint(object->transform.Position() + offset);
    const bool onScreen = at.z > 0.0f && at.x >= 0.0f && at.y >= 0.0f &&
                          at.x <= static_cast<float>(engine.screen.width) &&
                          at.y <= static_cast<float>(engine.screen.height);
    Show(plate, onScreen);
    if (!onScreen) {
        return;
    }
    plate->transform.SetPosition({at.x, at.y, 0.0f});
    if (text && textSource) {
        text->text = textSource();
    }
}

}  // namespace qf

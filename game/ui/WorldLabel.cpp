/*
 * Projects a world object's position through the main camera each frame and stands a HUD plate
 * there. The plate is moved before its bounds are read, since those bounds decide whether it
 * shows.
 */
#include "game/ui/WorldLabel.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/Show.hpp"

namespace qf {

void WorldLabel::LateUpdate() {
    eng::GameObject* object = target.Get();
    // A found target is kept; if it is destroyed the weak reference empties and findTarget is
    // asked again.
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
    plate->transform.SetPosition({at.x, at.y, 0.0f});
    // Shown whole or not at all: a plate cut by the screen's edge reads as a fault.
    bool onScreen = at.z > 0.0f;
    // A plate without a RectTransform is judged by depth alone.
    if (const auto* rect = plate->GetComponent<eng::RectTransform>(); rect && onScreen) {
        const eng::Rect r = rect->ScreenBounds();
        onScreen = r.min.x >= 0.0f && r.min.y >= 0.0f &&
                   r.max.x <= static_cast<float>(engine.screen.width) &&
                   r.max.y <= static_cast<float>(engine.screen.height);
    }
    Show(plate, onScreen);
    // Only a visible plate pays for a new text; a hidden one catches up in the frame it shows.
    if (onScreen && text && textSource) {
        text->text = textSource();
    }
}

}  // namespace qf

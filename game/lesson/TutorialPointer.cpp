/*
 * Keeps a HUD pointer over its target by working out the position afresh each frame. The PointAt
 * methods each replace the former target, so one kind of target is set at a time.
 * TargetScreenPoint turns a world or HUD target into a screen point, and LateUpdate brings that
 * into the parent's space and adds the offset and the bob.
 */
#include "game/lesson/TutorialPointer.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

namespace qf {

void TutorialPointer::PointAtWorld(eng::GameObject* object, glm::vec3 raise) {
    worldTarget = eng::WeakRef<eng::GameObject>(object);
    worldRaise = raise;
    uiTarget = eng::WeakRef<eng::GameObject>();
    hasPlace = false;
}

void TutorialPointer::PointAtUi(eng::RectTransform* element) {
    uiTarget = eng::WeakRef<eng::GameObject>(element ? element->gameObject : nullptr);
    worldTarget = eng::WeakRef<eng::GameObject>();
    hasPlace = false;
}

void TutorialPointer::PointAtPlace(glm::vec2 localPosition) {
    worldTarget = eng::WeakRef<eng::GameObject>();
    uiTarget = eng::WeakRef<eng::GameObject>();
    place = localPosition;
    hasPlace = true;
}

bool TutorialPointer::TargetScreenPoint(glm::vec2& out) const {
    if (eng::GameObject* ui = uiTarget.Get()) {
        if (auto* rect = ui->GetComponent<eng::RectTransform>()) {
            const eng::Rect r = rect->ScreenBounds();
            out = (r.min + r.max) * 0.5f;
            return true;
        }
    }
    if (eng::GameObject* world = worldTarget.Get()) {
        if (const eng::Camera* camera = eng::Camera::Main(GetEngine())) {
            const glm::vec3 s =
                camera->WorldToScreenPoint(world->transform.Position() + worldRaise);
            out = {s.x, s.y};
            return true;
        }
    }
    // Reached when no target is set or it has been destroyed; LateUpdate then uses the fixed
    // place, or leaves the pointer where it last stood.
    return false;
}

void TutorialPointer::LateUpdate() {
    clock += GetTime().deltaTime;
    auto* rect = gameObject->GetComponent<eng::RectTransform>();
    eng::RectTransform* parent = rect ? rect->ParentRect() : nullptr;
    if (!rect || !parent) {
        return;
    }
    glm::vec2 at = place;
    glm::vec2 screen;
    if (TargetScreenPoint(screen)) {
        at = parent->ScreenToLocalPoint(screen);
    } else if (!hasPlace) {
        return;
    }
    // Swing runs smoothly from 0 to 1 and back: with a period of 0.8 it is 0 at the start, 0.5 at
    // 0.2 seconds (12 of the 24 bob units) and 1 at 0.4.
    const float swing = 0.5f - 0.5f * std::cos(clock * 6.2831853f / bobPeriod);
    rect->SetAnchoredPosition(at + offset + bob * swing);
    if (pulse != 0.0f) {
        gameObject->transform.localScale = glm::vec3(1.0f + pulse * swing);
    }
}

}  // namespace qf

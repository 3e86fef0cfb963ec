#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace qf {

// A lesson pointer on the HUD (an arrow or the hand) that stays on what it points at: a yard
// object seen through the main camera, or a HUD element that may be sliding. It bobs towards
// its target so the eye finds it.
class TutorialPointer : public eng::Component {
public:
    // HUD units from the target's screen point to the pointer's pivot.
    glm::vec2 offset{0.0f};
    // The bob: how far along which direction, how often.
    glm::vec2 bob{0.0f, 24.0f};
    float bobPeriod = 0.8f;
    // A swell of the pointer's scale by this share, in time with the bob.
    float pulse = 0.0f;

    // Points at a world position (the top of a building) from now on.
    void PointAtWorld(eng::GameObject* object, glm::vec3 raise = glm::vec3(0.0f));
    // Points at the centre of a HUD element from now on.
    void PointAtUi(eng::RectTransform* element);
    // Stays where it was put (a place on the HUD given as a local position).
    void PointAtPlace(glm::vec2 localPosition);
    // The screen point followed this frame, if any.
    bool TargetScreenPoint(glm::vec2& out) const;
    // What it points at (null when it points elsewhere or at a place).
    eng::GameObject* WorldTarget() const { return worldTarget.Get(); }
    eng::GameObject* UiTarget() const { return uiTarget.Get(); }

    void LateUpdate() override;

private:
    eng::WeakRef<eng::GameObject> worldTarget;
    glm::vec3 worldRaise{0.0f};
    eng::WeakRef<eng::GameObject> uiTarget;
    glm::vec2 place{0.0f};
    bool hasPlace = false;
    float clock = 0.0f;
};

}  // namespace qf

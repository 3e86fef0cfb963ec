/*
 * Switches the parent object off before moving it to its local origin; without a parent nothing
 * happens.
 */
#include "game/yard/MoveShipAnim.hpp"

#include "engine/scene/GameObject.hpp"

namespace qf {

void MoveShipAnim::EndAnim() {
    if (eng::Transform* parent = transform->Parent()) {
        parent->gameObject->SetActive(false);
        parent->localPosition = glm::vec3(0.0f);
    }
}

}  // namespace qf

#pragma once
#include "engine/physics/Collider.hpp"

#include <glm/vec3.hpp>

namespace eng {

// A box collider given in its object's local space (so it turns and scales with the object).
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& boxCentre, const glm::vec3& boxSize, bool trigger = false)
        : center(boxCentre), size(boxSize) {
        isTrigger = trigger;
    }

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    OrientedBox WorldBox() const override;
};

}  // namespace eng

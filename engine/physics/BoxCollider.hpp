#pragma once
#include "engine/physics/Collider.hpp"

#include <glm/vec3.hpp>

#include <cstdint>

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
    OrientedBox WorldBoxWithBounds(glm::vec3& halfExtents) const override;

private:
    void Refresh() const;

    // Most colliders stand still while a trigger moves past them every frame: the box is kept
    // while the world matrix and the fields it was made from are as they were.
    mutable std::uint64_t boxStamp = 0;
    mutable glm::vec3 boxCenter{0.0f};
    mutable glm::vec3 boxSize{0.0f};
    mutable OrientedBox box;
    mutable glm::vec3 boxBounds{0.0f};
};

}  // namespace eng

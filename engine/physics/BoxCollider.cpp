/*
 * Builds the collider's world box on demand and keeps it until the transform's stamp, the center
 * or the size changes, so asking again costs only a few comparisons.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Transform.hpp"

#include <cstring>

namespace eng {

void BoxCollider::Refresh() const {
    const std::uint64_t stamp = transform->WorldStamp();
    // Compares bytes, so a NaN in a field does not force a rebuild on each call.
    if (stamp != boxStamp || std::memcmp(&center, &boxCenter, sizeof center) != 0 ||
        std::memcmp(&size, &boxSize, sizeof size) != 0) {
        box = OrientedBox::FromLocal(transform->LocalToWorldMatrix(), center, size);
        boxBounds = box.AabbHalfExtents();
        boxStamp = stamp;
        boxCenter = center;
        boxSize = size;
    }
}

OrientedBox BoxCollider::WorldBox() const {
    Refresh();
    return box;
}

OrientedBox BoxCollider::WorldBoxWithBounds(glm::vec3& halfExtents) const {
    Refresh();
    halfExtents = boxBounds;
    return box;
}

}  // namespace eng

#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Transform.hpp"

#include <cstring>

namespace eng {

OrientedBox BoxCollider::WorldBox() const {
    const std::uint64_t stamp = transform->WorldStamp();
    if (stamp != boxStamp || std::memcmp(&center, &boxCenter, sizeof center) != 0 ||
        std::memcmp(&size, &boxSize, sizeof size) != 0) {
        box = OrientedBox::FromLocal(transform->LocalToWorldMatrix(), center, size);
        boxStamp = stamp;
        boxCenter = center;
        boxSize = size;
    }
    return box;
}

}  // namespace eng

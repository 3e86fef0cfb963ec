#include "engine/physics/BoxCollider.hpp"

#include "engine/scene/Transform.hpp"

namespace eng {

OrientedBox BoxCollider::WorldBox() const {
    return OrientedBox::FromLocal(transform->LocalToWorldMatrix(), center, size);
}

}  // namespace eng

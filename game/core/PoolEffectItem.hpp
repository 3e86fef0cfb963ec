#pragma once
#include "engine/scene/Prefab.hpp"

#include <string>

namespace eng {
class Transform;
}

namespace qf {

// One authored effect pool: a single effect template pre-created count times.
struct PoolEffectItem {
    std::string tagOfEffect;
    eng::Prefab mainEffectPreb;
    eng::Transform* parent = nullptr;
    int count = 0;
    bool isExtend = false;
};

}  // namespace qf

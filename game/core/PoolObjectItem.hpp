#pragma once
#include "engine/scene/Prefab.hpp"

#include <string>
#include <vector>

namespace eng {
class Transform;
}

namespace qf {

// One authored object pool: templates that all carry the pool's tag, pre-created count times each.
struct PoolObjectItem {
    std::string tagOfObject;
    std::vector<eng::Prefab> mainObjectPreb;
    eng::Transform* parent = nullptr;
    int count = 0;
    bool isExtend = false;
};

}  // namespace qf

#pragma once
#include "engine/scene/Prefab.hpp"
#include "engine/ui/Sprite.hpp"

#include <string>
#include <vector>

namespace qf {

// One card of the map list: the map's picture (made under the card's picture holder), the
// picture shown while locked, and its name.
class LevelObject {
public:
    eng::Prefab icon;
    eng::Prefab iconLock;
    std::string name;
    // Not read: the price comes from the economy table.
    float costUnlock = 0.0f;
};

// The map list's cards: the playable maps in order, then a coming-soon card.
class LevelDatas {
public:
    std::vector<LevelObject> listLevelObject;
};

}  // namespace qf

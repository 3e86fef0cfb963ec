#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Prefab.hpp"

namespace qf {

// A decor piece in a ship's decor container, carrying the template its transport copy (the one
// the truck and crane bring) is made from.
class DecorPiece : public eng::Component {
public:
    eng::Prefab copyTemplate;
};

}  // namespace qf

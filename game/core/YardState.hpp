#pragma once
#include "engine/scene/Component.hpp"
#include "game/core/GameState.hpp"

namespace qf {

// Owns the running yard's game state: made first where the yard's managers are built, it lives
// as long as the yard's scene and hands its state by reference to the managers built after it.
class YardState : public eng::Component {
public:
    GameState state;
};

}  // namespace qf

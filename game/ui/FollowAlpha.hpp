#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// Fades a picture with the one on its parent: the parent's alpha, every frame, so a glyph on a
// fading badge (the "$" on a coin) goes with it whoever fades the badge.
class FollowAlpha : public eng::Component {
public:
    void LateUpdate() override;
};

}  // namespace qf

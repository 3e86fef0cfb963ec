#pragma once
#include "engine/scene/Component.hpp"

namespace eng {

// Keeps a rectangle stretched across its parent's width but no wider than maxWidth units,
// centred: a bar edge to edge on a phone held upright stays a compact group in the middle of a
// wide screen. Its anchors must span the parent's width (0 to 1).
class CapWidth : public Component {
public:
    float maxWidth = 1080.0f;

    // Sets the width for the parent's current size.
    void Apply() const;

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace eng

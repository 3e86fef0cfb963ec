#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// Keeps a close button on the topmost popup only: a popup opened over another (the save code
// over the settings, a captain over the managers) hides the close buttons of those under it,
// which its dim already shades, until it closes. It sits on the HUD canvas, whose children are
// the popups in drawing order.
class PopupStack : public eng::Component {
public:
    void LateUpdate() override;
};

}  // namespace qf

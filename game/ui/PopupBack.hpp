#pragma once
#include "engine/scene/Component.hpp"

#include <functional>

namespace qf {

// What the back key does to the HUD popup it sits on while that popup is the topmost one shown:
// closes it as its close button would, or nothing at all for a popup that must be answered by
// its own buttons (the key stops there and asks nothing more).
class PopupBack : public eng::Component {
public:
    // The popup's close; empty for a popup that must be answered.
    std::function<void()> onBack;

    void Back();
};

}  // namespace qf

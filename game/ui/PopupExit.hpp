#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// The exit confirmation: yes leaves the game (the quit saves it), no goes back to the settings.
class PopupExit : public eng::Component {
public:
    void OnClickYes();
    void Close();
};

}  // namespace qf

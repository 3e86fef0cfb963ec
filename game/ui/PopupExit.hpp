#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace qf {

// The exit confirmation: yes leaves the game (the quit saves it), no goes back to the settings.
class PopupExit : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    void OnClickYes();
    void Close();
};

}  // namespace qf

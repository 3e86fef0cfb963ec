#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <functional>

namespace qf {

// The quit confirmation: yes leaves the game (the quit saves it), no goes back to the settings.
class PopupExit : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;
    // How a confirmed quit leaves: the settings' quit (a save and the thank-you screen); unset,
    // the application quits at once.
    std::function<void()> onConfirm;

    void OnClickYes();
    void Close();
};

}  // namespace qf

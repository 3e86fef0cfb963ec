#pragma once
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
}

namespace content {

// The settings popup's content (the music, sound and notification switches, rate, quit, exit
// and coming-soon buttons), the exit confirmation's content, and the yard's sound: the music
// bed and the effects with their sound manager.
class SettingsPopupBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* settingsBody, qf::GameUIManager* ui);
    // The yes and no of the exit popup, in its body.
    static void BuildExit(eng::Engine& engine, eng::Transform* exitBody,
                          const eng::WeakRef<qf::YardHud>& hud);
    // The sound manager over the HUD's effects source, and the music.
    static void BuildSound(eng::Engine& engine, eng::Transform* holder, qf::GameUIManager* ui);
};

}  // namespace content

#pragma once
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class PopupSetting;
}  // namespace qf

namespace content {

// The settings popup's content (the music, sound and notification switches, rate, quit and
// coming-soon buttons), the quit confirmation's content, and the yard's sound: the music bed
// and the effects with their sound manager.
class SettingsPopupBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* settingsBody, qf::GameUIManager* ui);
    // The yes and no of the quit confirmation, in its body; its yes leaves as the settings'
    // quit does.
    static void BuildExit(eng::Engine& engine, eng::Transform* exitBody,
                          const eng::WeakRef<qf::YardHud>& hud, qf::PopupSetting* setting);
    // The sound manager over the HUD's effects source, and the music.
    static void BuildSound(eng::Engine& engine, eng::Transform* holder, qf::GameUIManager* ui);
};

}  // namespace content

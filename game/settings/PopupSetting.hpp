#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

struct GameState;

// The settings popup: switches for music, sound effects, notifications and the battery saver,
// the quit and exit buttons, the rate button and a button that only says what is coming.
class PopupSetting : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kComingSoonSeconds = 1.0f;

    eng::GameObject* imageMusicOn = nullptr;
    eng::GameObject* imageMusicOff = nullptr;
    eng::GameObject* imageSoundOn = nullptr;
    eng::GameObject* imageSoundOff = nullptr;
    eng::GameObject* imageNotiOn = nullptr;
    eng::GameObject* imageNotiOff = nullptr;
    eng::GameObject* imageSaverOn = nullptr;
    eng::GameObject* imageSaverOff = nullptr;
    eng::Text* textComingSoon = nullptr;

    // Shows each switch's picture for its saved status.
    void LoadSetting();
    void OnClickMusic();
    void OnClickSound();
    void OnClickNoti();
    // The battery saver: 30 frames a second (see BatterySaver).
    void OnClickSaver();
    void OnClickClose();
    // Saves the game and leaves for the thank-you scene.
    void OnClickQuit();
    void OnClickExit();
    // The coming-soon message rises and fades; a second press starts it again from the bottom.
    void OnClickOther();

    void Start() override;
    // The battery saver may have been taken automatically since the popup last showed.
    void OnEnable() override;

    // A switch's new status from the one it had: off becomes on, anything else off.
    static int Toggled(int status) { return status != 0 ? 0 : 1; }

private:
    static void ShowSwitch(eng::GameObject* on, eng::GameObject* off, int status);
    // Toggles one saved switch and shows it; the music and sound switches set the volumes.
    static void Flip(int GameState::*status, eng::GameObject* on, eng::GameObject* off, bool sound);
};

}  // namespace qf

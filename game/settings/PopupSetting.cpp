/*
 * Runs the settings popup, where each switch is a pair of on and off images of which one shows.
 * The music, sound and notification statuses live in DataManager's state and go through Flip,
 * while the saver goes through BatterySaver and the engine's frame policy. The remaining buttons
 * close the popup, open the exit popup, save and leave the yard, or float a fading label.
 */
#include "game/settings/PopupSetting.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/YardHud.hpp"
#include "game/settings/BatterySaver.hpp"
#include "game/settings/SoundManager.hpp"

namespace qf {

void PopupSetting::Start() {
    LoadSetting();
}

// LoadSetting runs once from Start, so the saver switch is read again on each enabling, as its
// automatic state may have changed since.
void PopupSetting::OnEnable() {
    ShowSwitch(imageSaverOn, imageSaverOff, BatterySaver::IsOn(GetEngine()) ? 1 : 0);
}

void PopupSetting::ShowSwitch(eng::GameObject* on, eng::GameObject* off, int status) {
    if (on) {
        on->SetActive(status != 0);
    }
    if (off) {
        off->SetActive(status == 0);
    }
}

void PopupSetting::LoadSetting() {
    const DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    ShowSwitch(imageMusicOn, imageMusicOff, data->state.musicStatus);
    ShowSwitch(imageSoundOn, imageSoundOff, data->state.soundStatus);
    ShowSwitch(imageNotiOn, imageNotiOff, data->state.notiStatus);
    ShowSwitch(imageSaverOn, imageSaverOff, BatterySaver::IsOn(GetEngine()) ? 1 : 0);
}

// The member pointer picks which status to flip, so one body serves three switches. The new status
// is in the state before the sound manager reloads, and sound is false for notifications, which
// leave it alone.
void PopupSetting::Flip(int GameState::*status, eng::GameObject* on, eng::GameObject* off,
                        bool sound) {
    DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    data->state.*status = Toggled(data->state.*status);
    ShowSwitch(on, off, data->state.*status);
    if (SoundManager* manager = SoundManager::Instance(); manager && sound) {
        manager->LoadStatusSetting();
    }
}

void PopupSetting::OnClickMusic() {
    GetLog().Write("music");
    Flip(&GameState::musicStatus, imageMusicOn, imageMusicOff, true);
}

void PopupSetting::OnClickSound() {
    Flip(&GameState::soundStatus, imageSoundOn, imageSoundOff, true);
}

void PopupSetting::OnClickNoti() {
    Flip(&GameState::notiStatus, imageNotiOn, imageNotiOff, false);
}

void PopupSetting::OnClickSaver() {
    BatterySaver::Toggle(GetEngine());
    ShowSwitch(imageSaverOn, imageSaverOff, BatterySaver::IsOn(GetEngine()) ? 1 : 0);
}

void PopupSetting::OnClickClose() {
    // The HUD is held weakly, so a click after it is gone does nothing.
    if (YardHud* ui = hud.Get(); ui && ui->popupSetting) {
        ui->popupSetting->SetActive(false);
        ui->OnClickHome();
    }
}

void PopupSetting::OnClickQuit() {
    // Both managers save before the scene change, while the yard is still loaded.
    if (DataManager* data = DataManager::Instance()) {
        data->SaveData();
    }
    if (LoadingManager* loading = LoadingManager::Instance()) {
        loading->SaveData();
    }
    // The thank-you scene, never a yard: a yard of the other map would read this map's saved
    // counts as its own and save them under its keys.
    GetEngine().scenes.LoadScene(LoadingManager::kThankyouSceneIndex);
}

void PopupSetting::OnClickExit() {
    if (YardHud* ui = hud.Get(); ui && ui->popupExit) {
        ui->popupExit->SetActive(true);
    }
}

void PopupSetting::OnClickOther() {
    if (!textComingSoon) {
        return;
    }
    eng::GameObject* label = textComingSoon->gameObject;
    eng::Engine& engine = GetEngine();
    // Ends the label's running tweens, so a quick second press starts afresh instead of competing
    // with the earlier move.
    engine.tweens.Kill(*label);
    label->SetActive(true);
    // The label rises 200 units, from -100 to 100, while its alpha falls from 1 to 0 over the same
    // time. Position and colour are reset first because the previous run left it at the top and
    // transparent.
    label->transform.localPosition = {0.0f, -100.0f, 0.0f};
    textComingSoon->color = {1.0f, 1.0f, 1.0f, 1.0f};
    engine.tweens.LocalMove(label->transform, {0.0f, 100.0f, 0.0f}, kComingSoonSeconds)
        ->SetEase(eng::Ease::Linear);
    eng::UiTweens::Color(engine.tweens, *textComingSoon, {1.0f, 1.0f, 1.0f, 0.0f},
                         kComingSoonSeconds)
        ->SetEase(eng::Ease::Linear);
}

}  // namespace qf

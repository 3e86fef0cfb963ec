/*
 * Drives two audio sources, one for music and one for effects, from the saved switches, the open
 * popups and a music duck timer. Update works out both volumes again every frame, so a flipped
 * switch or a closed popup takes effect without anyone calling in. Big moments go through PlayBig,
 * which also lowers the music for the clip's length; the smaller sounds leave the music alone.
 */
#include "game/settings/SoundManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/YardHud.hpp"

#include <algorithm>

namespace qf {

namespace {
// The music's level while a big moment sounds (about -7 dB).
constexpr float kDuckedMusic = 0.45f;
}  // namespace

void SoundManager::Awake() {
    instance = eng::WeakRef<SoundManager>(this);
}

void SoundManager::OnDestroy() {
    // Clears the shared reference only if it still points here, so an old manager destroyed after
    // its successor's Awake does not wipe the successor.
    if (instance.Get() == this) {
        instance = eng::WeakRef<SoundManager>();
    }
}

void SoundManager::Start() {
    LoadStatusSetting();
}

void SoundManager::LoadStatusSetting() {
    if (musicBGSource) {
        musicBGSource->SetVolume(MusicVolume());
    }
    if (soundSource) {
        soundSource->SetVolume(EffectsVolume());
    }
}

float SoundManager::MusicVolume() const {
    const DataManager* data = DataManager::Instance();
    // With no DataManager the music counts as switched on. A status of 0 mutes it whether or not a
    // duck is running.
    if (data && data->state.musicStatus == 0) {
        return 0.0f;
    }
    return GetTime().unscaledTime < duckUntil ? kDuckedMusic : 1.0f;
}

void SoundManager::DuckMusic(float seconds) {
    // The later end wins: a 1 s clip started while 3 s of ducking remain does not shorten them.
    duckUntil = std::max(duckUntil, GetTime().unscaledTime + seconds);
}

float SoundManager::EffectsVolume() const {
    const DataManager* data = DataManager::Instance();
    if (IsPopupActive()) {
        return 0.0f;
    }
    return data && data->state.soundStatus == 0 ? 0.0f : 1.0f;
}

bool SoundManager::IsPopupActive() const {
    const YardHud* ui = hud.Get();
    if (!ui) {
        return false;
    }
    for (const eng::GameObject* popup :
         {ui->popupAds, ui->popupEarning, ui->popupExit, ui->popupManager, ui->popupMap,
          ui->popupNoads, ui->popupSessionReward, ui->popupSetting, ui->popupShop}) {
        // Unset popups are skipped, and one under an inactive parent does not count as open.
        if (popup && popup->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

void SoundManager::Update() {
    if (soundSource) {
        soundSource->SetVolume(EffectsVolume());
    }
    if (musicBGSource) {
        musicBGSource->SetVolume(MusicVolume());
    }
    // A press on the HUD ticks, as a button does under the finger.
    const eng::Input& input = GetInput();
    if (input.GetMouseButtonDown(0) && eng::UiTree::IsPointerOverUI(GetEngine())) {
        PlayTap();
    }
}

void SoundManager::PlayEffect(const Clip& clip, float volumeScale) {
    if (soundSource && clip) {
        soundSource->PlayOneShot(clip, volumeScale);
    }
}

void SoundManager::PlayCollectClick() {
    if (soundSource && collectClick) {
        // Takes the source's own clip slot instead of a one-shot, so no volume scale is passed.
        soundSource->clip = collectClick;
        soundSource->Play();
    }
}

void SoundManager::PlayTap() {
    PlayEffect(tapClip, 0.4f);
}

void SoundManager::PlayHammer() {
    PlayEffect(hammerClip, 0.35f);
}

void SoundManager::PlayLevelUp() {
    PlayBig(levelUpClip, 1.0f);
}

void SoundManager::PlayCrane() {
    PlayEffect(craneClip, 0.5f);
}

void SoundManager::PlayPurchase() {
    PlayEffect(purchaseClip, 0.6f);
}

void SoundManager::PlayLaunch() {
    PlayBig(launchClip, 1.0f);
}

void SoundManager::PlaySale() {
    PlayBig(saleClip, 1.0f);
}

void SoundManager::PlayReward() {
    PlayBig(rewardClip, 0.9f);
}

void SoundManager::PlayBig(const Clip& clip, float volumeScale) {
    // An unheard effect must not duck the music, or it would dip for no audible reason.
    if (clip && EffectsVolume() > 0.0f) {
        DuckMusic(static_cast<float>(clip->LengthSeconds()));
    }
    PlayEffect(clip, volumeScale);
}

}  // namespace qf

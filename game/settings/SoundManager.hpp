#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <memory>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace qf {

// The yard's two sound players: the background music and the effects. The switches of the
// settings popup set their volumes, and the effects fall silent while a large popup is open.
class SoundManager : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    using Clip = std::shared_ptr<const eng::AudioClip>;

    static SoundManager* Instance() { return instance.Get(); }

    eng::AudioSource* musicBGSource = nullptr;
    eng::AudioSource* soundSource = nullptr;
    // The money sound, and the other effects of the yard.
    Clip collectClick;
    Clip tapClip;
    Clip hammerClip;
    Clip levelUpClip;
    Clip craneClip;
    Clip purchaseClip;
    Clip launchClip;
    Clip saleClip;
    Clip rewardClip;

    // Music volume from musicStatus, effects volume from soundStatus (0 or 1).
    void LoadStatusSetting();
    void PlayCollectClick();
    void PlayTap();
    void PlayHammer();
    void PlayLevelUp();
    void PlayCrane();
    // The big moments sound louder than the small ones: a part's coin is quiet beside a sale.
    void PlayPurchase();
    void PlayLaunch();
    void PlaySale();
    void PlayReward();
    // Whether one of the large popups (ads, earning, exit, managers, map, no-ads, session
    // rewards, settings, shop) is shown.
    bool IsPopupActive() const;
    // The music steps back while a big moment sounds, so the two never pile up into clipping.
    void DuckMusic(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlayEffect(const Clip& clip, float volumeScale = 1.0f);
    void PlayBig(const Clip& clip, float volumeScale);
    float EffectsVolume() const;
    float MusicVolume() const;
    double duckUntil = 0.0;  // unscaled seconds

    static inline eng::WeakRef<SoundManager> instance;
};

}  // namespace qf

#pragma once
#include "engine/ads/AdSettings.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AdPresenter;
class AdService;
class Advert;
class Engine;
}  // namespace eng

namespace qf {

// The game's one contact with the advertising service: it keeps a rewarded, an interstitial and
// (on request) a banner advertisement loaded and shows them. Its object survives scene loads
// and there is only ever one, however often the yards load.
//
// A rewarded advertisement pays only what the caller asked for, and only when the service said
// the player earned it; with nothing loaded the player sees the no-advertisement notice.
class AdWrapper : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    // The live wrapper, else null. It outlives the scene loads, so a new yard finds it here and
    // hands it that yard's HUD: a singleton on purpose.
    static AdWrapper* Instance() { return instance.Get(); }

    // The wrapper of this engine: the existing one, or a new persistent object running the
    // given service (drawn by the presenter, which it then owns). The service starts at once.
    static AdWrapper* Ensure(eng::Engine& engine, const eng::AdSettings& settings,
                             std::unique_ptr<eng::AdService> service,
                             std::unique_ptr<eng::AdPresenter> presenter);

    // Plays the rewarded advertisement. onEarned runs once, after it has closed, and only if
    // the service reported the reward earned for that very advertisement; a skipped or failed
    // one runs nothing. onEnded, when given, runs once whenever the attempt is over (earned
    // or not, shown or not), after onEarned. Returns false when none was loaded: the
    // no-advertisement notice shows and onEnded runs at once. A fresh one starts loading in
    // every case.
    bool ShowRewardedAdPlz(std::function<void()> onEarned, std::function<void()> onEnded = {});
    // Plays the interstitial when one is loaded; onEnded runs once when it has closed or could
    // not be shown (at once when none was loaded). A fresh one starts loading in every case.
    bool InterstitialAdPlz(std::function<void()> onEnded = {});
    void ShowBannerAdPlz();
    void HideBanner();

    // A rewarded (interstitial) advertisement is loaded and ready to show.
    bool IsRewardedReady() const;
    bool IsInterstitialReady() const;
    // An advertisement covers the screen now.
    bool IsShowing() const { return !pending.empty(); }
    // The back key while an advertisement covers the screen: it closes the advertisement once
    // that may be closed, as a phone's does. Whether it closed.
    bool OnBackKey();

    void RequestRewardedVideo();
    void RequestInterstitial();
    void RequestBanner();

    eng::AdService* Service() const { return service.get(); }
    const eng::AdSettings& Settings() const { return settings; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // One advertisement the player asked to see, until it has ended.
    struct Pending {
        std::shared_ptr<eng::Advert> ad;
        std::function<void()> onEarned;
        std::function<void()> onEnded;
        bool earned = false;
    };

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const eng::Advert* ad, const std::string& message);
    void HandleRewardedAdClosed(const eng::Advert* ad);
    void HandleUserEarnedReward(const eng::Advert* ad);
    void HandleInterstitialEnded(const eng::Advert* ad);
    // Takes the request of that advertisement out of the list and runs what it earned.
    void Finish(const eng::Advert* ad, bool grant);
    // The notice that no advertisement is ready, on the HUD of the yard when one runs.
    void FailToLoadAds();

    static inline eng::WeakRef<AdWrapper> instance;

    eng::AdSettings settings;
    // Released in reverse: the advertisements, then the service, then what it draws with.
    std::unique_ptr<eng::AdPresenter> presenter;
    std::unique_ptr<eng::AdService> service;
    std::shared_ptr<eng::Advert> bannerView;
    std::shared_ptr<eng::Advert> interstitial;
    std::shared_ptr<eng::Advert> rewardedAd;
    std::vector<Pending> pending;
    bool initialised = false;
};

}  // namespace qf

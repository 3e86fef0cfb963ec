/*
 * Keeps one rewarded and one interstitial advertisement loading ahead of need, shows them on
 * request, and pays out when they end. Ensure creates the wrapper and Start makes the first
 * requests; after that each show call requests the next advertisement. A shown one moves into the
 * pending list together with its callbacks, and the service's events find it there by address.
 * Finish takes it out again and runs the callbacks, so an entry in that list means both that an
 * advertisement is on screen and that something is still owed to the caller.
 */
#include "game/ads/AdWrapper.hpp"

#include "engine/ads/AdPresenter.hpp"
#include "engine/ads/AdService.hpp"
#include "engine/ads/Advert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/core/YardHud.hpp"

#include <algorithm>

namespace qf {

// When a wrapper already lives, the settings, service and presenter passed in are not used: the
// two owned objects are destroyed as the call returns, and the first wrapper keeps its own.
AdWrapper* AdWrapper::Ensure(eng::Engine& engine, const eng::AdSettings& adSettings,
                             std::unique_ptr<eng::AdService> adService,
                             std::unique_ptr<eng::AdPresenter> adPresenter) {
    if (AdWrapper* existing = Instance()) {
        return existing;
    }
    eng::GameObject* object = engine.CreateGameObject("AdWrapper");
    object->DontDestroyOnLoad();
    auto* ads = object->AddComponent<AdWrapper>();
    ads->settings = adSettings;
    ads->presenter = std::move(adPresenter);
    ads->service = std::move(adService);
    if (ads->service) {
        ads->service->AttachTo(engine);
    }
    // Later yards find it before its own Awake has run.
    instance = eng::WeakRef<AdWrapper>(ads);
    return ads;
}

void AdWrapper::Awake() {
    // Leaves a live wrapper in place, so a second one waking later does not take over.
    if (gameObject->ActiveSelf() && !instance.Get()) {
        instance = eng::WeakRef<AdWrapper>(this);
    }
}

void AdWrapper::OnDestroy() {
    // Only the registered wrapper clears the pointer; the end of another must not unregister it.
    if (instance.Get() == this) {
        instance = eng::WeakRef<AdWrapper>();
    }
}

void AdWrapper::Start() {
    if (!service || initialised) {
        return;
    }
    // Set before the requests, so they are made once even if Start runs again. Neither waits for
    // the initialise callback, which does nothing.
    initialised = true;
    service->Initialise([] {});
    RequestRewardedVideo();
    RequestInterstitial();
    // The banner waits for ShowBannerAdPlz: one across the top would cover the money bar.
}

void AdWrapper::RequestRewardedVideo() {
    if (!service) {
        return;
    }
    // Replacing the member does not end an advertisement on screen, because its Pending entry
    // shares ownership. The callbacks carry the raw pointer as an identity to compare; a shared
    // pointer inside the advertisement's own callbacks would keep it alive for good.
    rewardedAd = service->CreateRewarded(settings.rewardedUnitId);
    eng::Advert* ad = rewardedAd.get();
    rewardedAd->onLoaded = [this] { HandleRewardedAdLoaded(); };
    rewardedAd->onFailedToLoad = [this](const std::string& m) { HandleRewardedAdFailedToLoad(m); };
    rewardedAd->onOpening = [this] { HandleRewardedAdOpening(); };
    rewardedAd->onFailedToShow = [this, ad](const std::string& m) {
        HandleRewardedAdFailedToShow(ad, m);
    };
    rewardedAd->onUserEarnedReward = [this, ad](const eng::AdReward&) {
        HandleUserEarnedReward(ad);
    };
    rewardedAd->onClosed = [this, ad] { HandleRewardedAdClosed(ad); };
    // Load comes last, so that an answer given at once already finds its handlers.
    rewardedAd->Load();
}

void AdWrapper::RequestInterstitial() {
    if (!service) {
        return;
    }
    interstitial = service->CreateInterstitial(settings.interstitialUnitId);
    eng::Advert* ad = interstitial.get();
    interstitial->onFailedToShow = [this, ad](const std::string&) { HandleInterstitialEnded(ad); };
    interstitial->onClosed = [this, ad] { HandleInterstitialEnded(ad); };
    interstitial->Load();
}

void AdWrapper::RequestBanner() {
    if (!service) {
        return;
    }
    if (bannerView) {
        bannerView->Destroy();
    }
    bannerView = service->CreateBanner(settings.bannerUnitId, eng::BannerPosition::Top);
    bannerView->Load();
}

void AdWrapper::ShowBannerAdPlz() {
    RequestBanner();
}

void AdWrapper::HideBanner() {
    if (bannerView) {
        bannerView->Destroy();
        bannerView = nullptr;
    }
}

bool AdWrapper::OnBackKey() {
    // Without a pending advertisement the key is left to others; the presenter decides whether
    // closing is allowed yet.
    return IsShowing() && presenter && presenter->Back();
}

bool AdWrapper::IsRewardedReady() const {
    return rewardedAd && rewardedAd->IsLoaded();
}

bool AdWrapper::IsInterstitialReady() const {
    return interstitial && interstitial->IsLoaded();
}

bool AdWrapper::ShowRewardedAdPlz(std::function<void()> onEarned, std::function<void()> onEnded) {
    bool shown = false;
    if (IsRewardedReady()) {
        // Listed before Show, so that an event raised from inside Show already finds its entry.
        pending.push_back(Pending{rewardedAd, std::move(onEarned), std::move(onEnded), false});
        rewardedAd->Show();
        shown = true;
    } else {
        FailToLoadAds();
        if (onEnded) {
            onEnded();
        }
    }
    RequestRewardedVideo();
    return shown;
}

// Unlike the rewarded one, a missing interstitial gives no notice: the player did not ask for it.
bool AdWrapper::InterstitialAdPlz(std::function<void()> onEnded) {
    bool shown = false;
    if (IsInterstitialReady()) {
        pending.push_back(Pending{interstitial, nullptr, std::move(onEnded), false});
        interstitial->Show();
        shown = true;
    } else if (onEnded) {
        onEnded();
    }
    RequestInterstitial();
    return shown;
}

void AdWrapper::HandleRewardedAdLoaded() {
    GetLog().Write("HandleRewardedAdLoaded event received");
}

// A failed load is not tried again here; the next ShowRewardedAdPlz makes a new request.
void AdWrapper::HandleRewardedAdFailedToLoad(const std::string& /*message*/) {}

void AdWrapper::HandleRewardedAdOpening() {
    GetLog().Write("HandleRewardedAdOpening event received");
}

void AdWrapper::HandleRewardedAdFailedToShow(const eng::Advert* ad, const std::string& message) {
    GetLog().Write("HandleRewardedAdFailedToShow event received with message: " + message);
    // The player pressed watch and sees nothing: say so rather than close silently.
    FailToLoadAds();
    Finish(ad, false);
}

// Only marks the entry. The reward waits for the close event, so it never lands while the
// advertisement still covers the yard.
void AdWrapper::HandleUserEarnedReward(const eng::Advert* ad) {
    GetLog().Write("Ad Completed Successfully");
    for (Pending& p : pending) {
        if (p.ad.get() == ad) {
            p.earned = true;
        }
    }
}

void AdWrapper::HandleRewardedAdClosed(const eng::Advert* ad) {
    GetLog().Write("HandleRewardedAdClosed event received");
    Finish(ad, true);
}

void AdWrapper::HandleInterstitialEnded(const eng::Advert* ad) {
    Finish(ad, false);
}

// Ends one request at most once. Earned and then closed runs onEarned and onEnded; closed early or
// failed to show runs onEnded alone; a second ending event finds no entry and does nothing.
void AdWrapper::Finish(const eng::Advert* ad, bool grant) {
    auto it = std::find_if(pending.begin(), pending.end(),
                           [ad](const Pending& p) { return p.ad.get() == ad; });
    if (it == pending.end()) {
        return;  // not one the player asked for (or already ended): it pays nothing
    }
    // Moved out and erased before the callbacks run, since a callback may ask for another
    // advertisement and grow the list, which would invalidate the iterator.
    Pending done = std::move(*it);
    pending.erase(it);
    if (grant && done.earned && done.onEarned) {
        done.onEarned();
    }
    if (done.onEnded) {
        done.onEnded();
    }
}

void AdWrapper::FailToLoadAds() {
    // An open popup shows the notice itself; otherwise the HUD does, and with neither there is
    // none.
    if (PopupAds* popup = PopupAds::Instance()) {
        popup->FailToLoadAds();
    } else if (YardHud* ui = hud.Get()) {
        ui->FailToLoadAds();
    }
}

}  // namespace qf

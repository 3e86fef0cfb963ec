/*
 * Plays the part of an advertising network with timers that Advance moves forward. LoadAd queues a
 * load, and FinishLoad settles it by a random draw once its delay is over. ShowAd lets one
 * full-screen advertisement at a time take the screen; its countdown leads to CountdownEnded, and
 * CloseShowing then frees the screen. Outcomes go out through Post, and the presenter is optional
 * throughout.
 */
#include "engine/ads/SimulatedAdService.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Step lengths are floats: a wait of 1.5 s ends on the 90th step of 1/60 s, not one later.
constexpr float kTimeSlack = 1e-4f;
}  // namespace

// The settings are copied, so the setters below change this service only. The presenter is a raw
// pointer that is not deleted here.
SimulatedAdService::SimulatedAdService(const AdSettings& adSettings, AdPresenter* view)
    : settings(adSettings), presenter(view), random(adSettings.seed) {}

void SimulatedAdService::Initialise(std::function<void()> onComplete) {
    if (onComplete) {
        PostCall(std::move(onComplete));
    }
}

void SimulatedAdService::SetLoadFailureRate(float rate) {
    // 1.5 becomes 1, but NaN and both infinities become 0.
    settings.loadFailureRate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
}

void SimulatedAdService::SetLoadDelay(float seconds) {
    settings.loadDelaySeconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

void SimulatedAdService::LoadAd(const std::shared_ptr<Advert>& ad) {
    // The delay is fixed when the load is queued, so SetLoadDelay affects later loads only. The
    // queue's shared pointer keeps the advertisement alive meanwhile.
    loading.push_back({ad, settings.loadDelaySeconds});
}

void SimulatedAdService::ShowAd(const std::shared_ptr<Advert>& ad) {
    if (ad->Kind() == AdKind::Banner) {
        // A banner shows itself once loaded; showing it again brings it back after a hide.
        if (ad->IsLoaded()) {
            banner = ad;
            if (presenter) {
                presenter->ShowBanner(ad->UnitId(), ad->Position());
            }
        }
        return;
    }
    if (!ad->IsLoaded()) {
        Post(ad, AdEvent::FailedToShow, "The advertisement is not loaded");
        return;
    }
    if (showing) {
        Post(ad, AdEvent::FailedToShow, "Another advertisement is on screen");
        return;
    }
    // A rate of 0 or 1 makes no random draw. A rate in between does, and shows share the generator
    // with loads, so each such show shifts the outcomes of later loads for the same seed.
    if (settings.showFailureRate >= 1.0f ||
        (settings.showFailureRate > 0.0f && random.Value() < settings.showFailureRate)) {
        Post(ad, AdEvent::FailedToShow, "The simulated network could not show it");
        return;
    }
    showing = ad;
    closable = false;
    countdownLeft = ad->Kind() == AdKind::Rewarded ? settings.rewardedCountdownSeconds
                                                   : settings.interstitialCountdownSeconds;
    // Posted before the countdown can end, because a zero countdown posts the reward and possibly
    // the closed event within this same call.
    Post(ad, AdEvent::Opening);
    if (presenter) {
        presenter->Open(ad->Kind(), ad->UnitId(), countdownLeft, [this] { CloseShowing(); });
    }
    if (countdownLeft <= 0.0f) {
        CountdownEnded();
    }
}

// Leaves the showing advertisement alone; Advert::Destroy does not get here while its state is
// Showing.
void SimulatedAdService::DestroyAd(const std::shared_ptr<Advert>& ad) {
    loading.erase(std::remove_if(loading.begin(), loading.end(),
                                 [&](const Loading& l) { return l.ad == ad; }),
                  loading.end());
    if (banner == ad) {
        banner = nullptr;
        if (presenter) {
            presenter->HideBanner();
        }
    }
}

void SimulatedAdService::Advance(float realSeconds) {
    // Loads end in the order they began; a listener may start new ones meanwhile.
    std::vector<std::shared_ptr<Advert>> finished;
    for (Loading& l : loading) {
        l.secondsLeft -= realSeconds;
        if (l.secondsLeft <= kTimeSlack) {
            finished.push_back(l.ad);
        }
    }
    loading.erase(std::remove_if(loading.begin(), loading.end(),
                                 [](const Loading& l) { return l.secondsLeft <= kTimeSlack; }),
                  loading.end());
    for (const auto& ad : finished) {
        FinishLoad(ad);
    }

    if (showing && !closable) {
        // A remainder within the slack becomes exactly 0, so 0.00005 s left ends the countdown now
        // instead of one step later.
        countdownLeft =
            countdownLeft - realSeconds <= kTimeSlack ? 0.0f : countdownLeft - realSeconds;
        if (presenter) {
            presenter->SetCountdown(countdownLeft);
        }
        if (countdownLeft <= 0.0f) {
            CountdownEnded();
        }
    }
}

void SimulatedAdService::FinishLoad(const std::shared_ptr<Advert>& ad) {
    // Each load draws once unless the rate is 1, even at rate 0, which keeps the random sequence
    // in step.
    if (settings.loadFailureRate >= 1.0f || random.Value() < settings.loadFailureRate) {
        Post(ad, AdEvent::FailedToLoad, "No fill from the simulated network");
        return;
    }
    Post(ad, AdEvent::Loaded);
    if (ad->Kind() == AdKind::Banner) {
        banner = ad;
        if (presenter) {
            presenter->ShowBanner(ad->UnitId(), ad->Position());
        }
    }
}

// Needs an advertisement in showing. closable is set first because CloseShowing, which may run
// below, does nothing without it.
void SimulatedAdService::CountdownEnded() {
    closable = true;
    // The reward depends on the countdown alone and is posted ahead of the closed event.
    if (showing->Kind() == AdKind::Rewarded) {
        Post(showing, AdEvent::UserEarnedReward, {}, AdReward{"reward", 1.0});
    }
    if (presenter && !settings.autoClose) {
        presenter->EnableClose();
    } else {
        CloseShowing();
    }
}

void SimulatedAdService::CloseShowing() {
    // A press before the countdown ends, or a second press, has no effect.
    if (!showing || !closable) {
        return;
    }
    // The local pointer keeps the advertisement alive for its last event, while showing is cleared
    // first so that a nested call finds nothing to close.
    std::shared_ptr<Advert> ad = std::move(showing);
    showing = nullptr;
    closable = false;
    if (presenter) {
        presenter->Close();
    }
    Post(ad, AdEvent::Closed);
}

}  // namespace eng

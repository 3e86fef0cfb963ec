/*
 * Keeps the state of one advertisement and passes its requests to the service. Load, Show and
 * Destroy check the state first, then hand the service a shared pointer to this object, so the
 * object must already be owned by a std::shared_ptr. Results come back through Deliver, which
 * updates the state before it calls the matching listener.
 */
#include "engine/ads/Advert.hpp"

#include "engine/ads/AdService.hpp"

namespace eng {

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Banner:
            return "banner";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "advertisement";
}

Advert::Advert(AdService* owner, AdKind adKind, std::string unit, BannerPosition where)
    : service(owner), kind(adKind), unitId(std::move(unit)), position(where) {}

void Advert::Load() {
    // A second call does nothing, so trying again after a failed load takes a new object.
    if (state != AdState::Created) {
        return;
    }
    if (!service) {
        // Without a service the load fails at once and onFailedToLoad is not called.
        state = AdState::LoadFailed;
        return;
    }
    // Set before the call, so that a result delivered during LoadAd would not be overwritten.
    state = AdState::Loading;
    service->LoadAd(shared_from_this());
}

void Advert::Show() {
    if (!service || state == AdState::Destroyed) {
        return;
    }
    service->ShowAd(shared_from_this());
}

void Advert::Destroy() {
    // Deliver drops everything once the state is Destroyed, so destroying an advertisement on
    // screen would lose its reward and closed events.
    if (state == AdState::Destroyed || state == AdState::Showing) {
        return;
    }
    state = AdState::Destroyed;
    if (service) {
        service->DestroyAd(shared_from_this());
    }
}

void Advert::Deliver(AdEvent event, const std::string& message, const AdReward& reward) {
    if (state == AdState::Destroyed) {
        return;  // the game let go of it; nothing it says matters any more
    }
    switch (event) {
        case AdEvent::Loaded:
            // The listener already sees the new state, so it can call Show from inside onLoaded.
            state = AdState::Loaded;
            if (onLoaded) {
                onLoaded();
            }
            break;
        case AdEvent::FailedToLoad:
            state = AdState::LoadFailed;
            if (onFailedToLoad) {
                onFailedToLoad(message);
            }
            break;
        case AdEvent::Opening:
            state = AdState::Showing;
            if (onOpening) {
                onOpening();
            }
            break;
        case AdEvent::FailedToShow:
            // It stays as it was (still loaded, say, when another one held the screen).
            if (onFailedToShow) {
                onFailedToShow(message);
            }
            break;
        case AdEvent::UserEarnedReward:
            if (onUserEarnedReward) {
                onUserEarnedReward(reward);
            }
            break;
        case AdEvent::Closed:
            state = AdState::Closed;
            if (onClosed) {
                onClosed();
            }
            break;
    }
}

}  // namespace eng

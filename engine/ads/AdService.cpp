/*
 * Creates advertisement handles and carries their events from any thread to the main one. Post and
 * PostCall fill a locked queue; Tick first advances the service, then empties that queue in
 * posting order. The game owns the handles, while the service only watches them through weak
 * pointers.
 */
#include "engine/ads/AdService.hpp"

#include "engine/core/Engine.hpp"

#include <algorithm>

namespace eng {

AdService::~AdService() {
    *alive = false;
    // Handles the game still holds go quiet instead of calling into a gone service.
    for (auto& weak : adverts) {
        if (auto ad = weak.lock()) {
            ad->service = nullptr;
        }
    }
}

std::shared_ptr<Advert> AdService::CreateRewarded(const std::string& unitId) {
    return Create(AdKind::Rewarded, unitId, BannerPosition::Top);
}

std::shared_ptr<Advert> AdService::CreateInterstitial(const std::string& unitId) {
    return Create(AdKind::Interstitial, unitId, BannerPosition::Top);
}

std::shared_ptr<Advert> AdService::CreateBanner(const std::string& unitId,
                                                BannerPosition position) {
    return Create(AdKind::Banner, unitId, position);
}

std::shared_ptr<Advert> AdService::Create(AdKind kind, const std::string& unitId,
                                          BannerPosition position) {
    // Forgets handles the game has released, so the list does not grow with every advertisement
    // made.
    adverts.erase(std::remove_if(adverts.begin(), adverts.end(),
                                 [](const std::weak_ptr<Advert>& w) { return w.expired(); }),
                  adverts.end());
    auto ad = std::make_shared<Advert>(this, kind, unitId, position);
    adverts.push_back(ad);
    return ad;
}

void AdService::Tick(float realSeconds) {
    // Negative time counts as zero. Advancing first lets events posted by Advance go out in this
    // same frame.
    Advance(realSeconds > 0.0f ? realSeconds : 0.0f);
    Deliver();
}

void AdService::AttachTo(Engine& engine) {
    // The handler stays in the engine's list after the service is gone, so it checks this flag
    // before touching the service.
    std::weak_ptr<bool> living = alive;
    engine.lateHandlers.push_back([this, living](Engine& e) {
        if (auto flag = living.lock(); flag && *flag) {
            Tick(e.time.unscaledDeltaTime);
        }
    });
}

void AdService::Post(std::shared_ptr<Advert> ad, AdEvent event, std::string message,
                     AdReward reward) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back({std::move(ad), event, std::move(message), std::move(reward), nullptr});
    queued.store(true, std::memory_order_release);
}

void AdService::PostCall(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(queueMutex);
    // Loaded is only a filler here; Deliver looks at the call first and ignores the event.
    queue.push_back({nullptr, AdEvent::Loaded, {}, {}, std::move(call)});
    queued.store(true, std::memory_order_release);
}

void AdService::Deliver() {
    if (!queued.load(std::memory_order_acquire)) {
        return;  // most frames: nothing posted, no lock taken
    }
    std::vector<Pending> batch;
    {
        // The lock covers just the swap. Listeners run without it, since one that posts would
        // otherwise block on the mutex its own thread holds.
        std::lock_guard<std::mutex> lock(queueMutex);
        batch.swap(queue);
        // Cleared under the lock, so it cannot wipe out the mark of a later post.
        queued.store(false, std::memory_order_relaxed);
    }
    // Listeners may post more (a fresh request); that waits for the next frame.
    for (Pending& p : batch) {
        if (p.call) {
            p.call();
        } else if (p.ad) {
            p.ad->Deliver(p.event, p.message, p.reward);
        }
    }
}

}  // namespace eng

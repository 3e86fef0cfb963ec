#pragma once
#include "engine/ads/AdTypes.hpp"
#include "engine/ads/Advert.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Engine;

// The advertising service the game talks to: it makes advertisement objects, loads and shows
// them, and hands their events to the game on the main thread. Implementations may learn of
// events on any thread: they Post them, and the engine frame delivers them.
class AdService {
public:
    AdService() = default;
    virtual ~AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;

    // Starts the service; onComplete runs on the main thread once it is ready.
    virtual void Initialise(std::function<void()> onComplete) = 0;

    std::shared_ptr<Advert> CreateRewarded(const std::string& unitId);
    std::shared_ptr<Advert> CreateInterstitial(const std::string& unitId);
    std::shared_ptr<Advert> CreateBanner(const std::string& unitId,
                                         BannerPosition position = BannerPosition::Top);

    // One main-thread frame: moves the service on by realSeconds and delivers what was posted.
    void Tick(float realSeconds);
    // Ticks this service after every engine step (after the late update), on real step time,
    // for as long as the service lives.
    void AttachTo(Engine& engine);

protected:
    friend class Advert;
    // Called on the main thread by the advertisement objects.
    virtual void LoadAd(const std::shared_ptr<Advert>& ad) = 0;
    virtual void ShowAd(const std::shared_ptr<Advert>& ad) = 0;
    virtual void DestroyAd(const std::shared_ptr<Advert>& ad) = 0;
    // Time passing, on the main thread, before the posted events are delivered.
    virtual void Advance(float /*realSeconds*/) {}

    // Queues an event of an advertisement for the next delivery; safe from any thread.
    void Post(std::shared_ptr<Advert> ad, AdEvent event, std::string message = {},
              AdReward reward = {});
    // Queues a call for the next delivery; safe from any thread.
    void PostCall(std::function<void()> call);

private:
    struct Pending {
        std::shared_ptr<Advert> ad;  // keeps an advertisement alive until it has reported
        AdEvent event = AdEvent::Loaded;
        std::string message;
        AdReward reward;
        std::function<void()> call;
    };

    std::shared_ptr<Advert> Create(AdKind kind, const std::string& unitId, BannerPosition position);
    void Deliver();

    std::mutex queueMutex;
    std::vector<Pending> queue;       // guarded by queueMutex
    std::atomic<bool> queued{false};  // set with the queue's first entry, cleared as it is taken
    std::vector<std::weak_ptr<Advert>> adverts;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace eng

#pragma once
#include "engine/ads/AdTypes.hpp"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class AdService;

// One advertisement of one ad unit, as the game holds it: load it, ask whether it is loaded,
// show it, destroy it, and hear its events. Events and the state changes they bring arrive on
// the main thread during engine frames. An advertisement on screen stays alive (and keeps
// reporting) even when the game drops its handle for a fresh one.
class Advert : public std::enable_shared_from_this<Advert> {
public:
    Advert(AdService* owner, AdKind kind, std::string unitId, BannerPosition position);
    Advert(const Advert&) = delete;
    Advert& operator=(const Advert&) = delete;

    AdKind Kind() const { return kind; }
    const std::string& UnitId() const { return unitId; }
    BannerPosition Position() const { return position; }
    AdState State() const { return state; }
    bool IsLoaded() const { return state == AdState::Loaded; }

    // Starts loading; loaded or failed to load follows. Only a fresh advertisement loads.
    void Load();
    // Full-screen kinds: opening, then closed, or failed to show. A loaded banner appears.
    void Show();
    // A banner leaves the screen; any advertisement stops loading. One on screen is unaffected.
    void Destroy();

    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void(const std::string& message)> onFailedToShow;
    std::function<void(const AdReward& reward)> onUserEarnedReward;
    std::function<void()> onClosed;

private:
    friend class AdService;
    // Applies an event's state change and calls its listener (main thread).
    void Deliver(AdEvent event, const std::string& message, const AdReward& reward);

    AdService* service;
    const AdKind kind;
    const std::string unitId;
    const BannerPosition position;
    AdState state = AdState::Created;
};

}  // namespace eng

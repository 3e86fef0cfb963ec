#pragma once
#include "engine/ads/AdService.hpp"
#include "engine/ads/Advert.hpp"

#include <memory>
#include <vector>

namespace qf::test {

// A test double of the advertising service whose adverts do what the test says: loads end at
// the next frame (or fail, when told to), and the advert on screen is finished (reward earned,
// then closed), skipped (closed without the reward) or fails to show.
class ScriptedAdService : public eng::AdService {
public:
    void Initialise(std::function<void()> onComplete) override {
        if (onComplete) {
            PostCall(std::move(onComplete));
        }
    }
    bool failLoads = false;
    bool failShows = false;
    int shows = 0;

    bool Showing() const { return showing != nullptr; }
    void Finish() {
        if (auto ad = std::move(showing)) {
            Post(ad, eng::AdEvent::UserEarnedReward);
            Post(ad, eng::AdEvent::Closed);
        }
    }
    void Skip() {
        if (auto ad = std::move(showing)) {
            Post(ad, eng::AdEvent::Closed);
        }
    }
    // The service reports a reward earned for every advert it knows that is not on screen.
    void EarnForOthers() {
        for (auto& weak : made) {
            if (auto ad = weak.lock(); ad && ad != showing) {
                Post(ad, eng::AdEvent::UserEarnedReward);
            }
        }
    }

protected:
    void LoadAd(const std::shared_ptr<eng::Advert>& ad) override {
        made.push_back(ad);
        Post(ad, failLoads ? eng::AdEvent::FailedToLoad : eng::AdEvent::Loaded, "scripted");
    }
    void ShowAd(const std::shared_ptr<eng::Advert>& ad) override {
        if (failShows || showing) {
            Post(ad, eng::AdEvent::FailedToShow, "scripted failure");
            return;
        }
        ++shows;
        showing = ad;
        Post(ad, eng::AdEvent::Opening);
    }
    void DestroyAd(const std::shared_ptr<eng::Advert>& /*ad*/) override {}

private:
    std::shared_ptr<eng::Advert> showing;
    std::vector<std::weak_ptr<eng::Advert>> made;
};

}  // namespace qf::test

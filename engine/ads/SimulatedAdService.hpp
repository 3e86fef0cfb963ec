#pragma once
#include "engine/ads/AdPresenter.hpp"
#include "engine/ads/AdService.hpp"
#include "engine/ads/AdSettings.hpp"
#include "engine/core/Random.hpp"

#include <memory>
#include <vector>

namespace eng {

// A local stand-in for a mobile advertising network: loads end after a delay of real step time
// and fail at a set rate (from its own seeded generator, so a seed replays the same fills);
// a shown advertisement covers the screen with a countdown, then grants the reward (rewarded
// kind), offers its close button, and reports closed when that is pressed.
//
// Events of a rewarded advertisement: loaded (or failed to load); on show, opening (or failed
// to show); reward earned when the countdown ends; closed when the close button is pressed.
class SimulatedAdService : public AdService {
public:
    explicit SimulatedAdService(const AdSettings& settings, AdPresenter* presenter = nullptr);

    void Initialise(std::function<void()> onComplete) override;

    // The placeholder that draws shown advertisements; without one they run unseen and close
    // by themselves when their countdown ends.
    void SetPresenter(AdPresenter* value) { presenter = value; }
    void SetLoadFailureRate(float rate);
    void SetLoadDelay(float seconds);
    const AdSettings& Settings() const { return settings; }

    // The close button: ends the advertisement on screen once its countdown is over.
    void CloseShowing();
    bool IsShowing() const { return showing != nullptr; }
    // Seconds until the close button of the advertisement on screen (0 when none).
    float CountdownLeft() const { return showing ? countdownLeft : 0.0f; }

protected:
    void LoadAd(const std::shared_ptr<Advert>& ad) override;
    void ShowAd(const std::shared_ptr<Advert>& ad) override;
    void DestroyAd(const std::shared_ptr<Advert>& ad) override;
    void Advance(float realSeconds) override;

private:
    struct Loading {
        std::shared_ptr<Advert> ad;
        float secondsLeft = 0.0f;
    };

    void FinishLoad(const std::shared_ptr<Advert>& ad);
    void CountdownEnded();

    AdSettings settings;
    AdPresenter* presenter;
    Random random;
    std::vector<Loading> loading;
    std::shared_ptr<Advert> showing;
    float countdownLeft = 0.0f;
    bool closable = false;
    std::shared_ptr<Advert> banner;  // the banner on screen
};

}  // namespace eng

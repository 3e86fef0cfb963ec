#pragma once
#include "engine/ads/AdPresenter.hpp"
#include "engine/ads/AdSettings.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/PopupAds.hpp"
#include "tests/scenario/ads/ScriptedAdService.hpp"
#include "tests/scenario/hud/HudFixture.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace qf::test {

// The test yard with its offers, over a scripted advertising service.
class AdsFixture : public HudFixture {
protected:
    void StartAds() {
        auto owned = std::make_unique<ScriptedAdService>();
        script = owned.get();
        AdWrapper::Ensure(*engine, eng::AdSettings{}, std::move(owned), nullptr);
        StartYard();
        StepFrames(1);
    }
    AdsManager* Ads() const { return AdsManager::Instance(); }
    PopupAds* Panels() const { return PopupAds::Instance(); }

    // Seconds (from now) at which `inView` changes, over `seconds` of frames; `eachFrame` runs
    // before every frame.
    std::vector<double> Changes(const std::function<bool()>& inView, double seconds,
                                const std::function<void()>& eachFrame = {}) {
        std::vector<double> at;
        bool was = inView();
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int f = 1; f <= frames; ++f) {
            if (eachFrame) {
                eachFrame();
            }
            StepFrames(1);
            if (inView() != was) {
                was = !was;
                at.push_back(f / 60.0);
            }
        }
        return at;
    }

    ScriptedAdService* script = nullptr;
};

}  // namespace qf::test

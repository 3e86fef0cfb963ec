#pragma once
#include "engine/ads/AdTypes.hpp"

#include <functional>
#include <string>

namespace eng {

// What a simulated advertisement looks like on screen: a full-screen cover with a countdown and
// a close button, and a banner strip. The service decides when; the presenter only draws.
class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Covers the screen for an advertisement; the close button stays hidden until EnableClose.
    // onClose is what the close button calls.
    virtual void Open(AdKind kind, const std::string& unitId, float countdownSeconds,
                      std::function<void()> onClose) = 0;
    virtual void SetCountdown(float secondsLeft) = 0;
    virtual void EnableClose() = 0;
    virtual void Close() = 0;
    virtual void ShowBanner(const std::string& unitId, BannerPosition position) = 0;
    // The back key while the advertisement covers the screen: closes it as its close button
    // would once that shows, and before that does nothing. Whether it closed.
    virtual bool Back() { return false; }
    virtual void HideBanner() = 0;
};

}  // namespace eng

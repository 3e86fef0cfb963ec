#pragma once
#include "engine/ads/AdPresenter.hpp"
#include "engine/scene/Object.hpp"

#include <functional>
#include <string>

namespace eng {
class Button;
class Engine;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace content {

// The advertisement this build shows: a full-screen card for QuayForge itself, marked as an
// advert, with a ring counting down to the close button in the top corner; and a banner strip.
// It covers the whole screen (taps go nowhere else) only until the player closes it.
class HouseAdvert : public eng::AdPresenter {
public:
    // sortingOrder puts it above the HUD and its popups.
    explicit HouseAdvert(eng::Engine& engine, int sortingOrder = 1000);
    ~HouseAdvert() override;
    HouseAdvert(const HouseAdvert&) = delete;
    HouseAdvert& operator=(const HouseAdvert&) = delete;

    void Open(eng::AdKind kind, const std::string& unitId, float countdownSeconds,
              std::function<void()> onClose) override;
    void SetCountdown(float secondsLeft) override;
    void EnableClose() override;
    void Close() override;
    void ShowBanner(const std::string& unitId, eng::BannerPosition position) override;
    void HideBanner() override;
    bool Back() override;

    bool IsOpen() const { return cover.Get() != nullptr; }
    bool IsBannerShown() const { return banner.Get() != nullptr; }
    // The close button, present only once the countdown is over.
    eng::Button* CloseButton() const;
    // The line under the card ("Reward in 3 s", ...), empty when closed.
    std::string StatusText() const;

private:
    void BuildCard(eng::GameObject* parent);

    eng::Engine& engine;
    int sortingOrder;
    eng::AdKind kind = eng::AdKind::Rewarded;
    float countdownTotal = 0.0f;
    eng::WeakRef<eng::GameObject> cover;
    eng::WeakRef<eng::GameObject> banner;
    eng::WeakRef<eng::GameObject> countdownBadge;
    eng::WeakRef<eng::Image> ring;
    eng::WeakRef<eng::Text> seconds;
    eng::WeakRef<eng::Text> status;
    eng::WeakRef<eng::GameObject> closeObject;
    std::function<void()> onClose;
};

}  // namespace content

#pragma once
#include "engine/ads/AdPresenter.hpp"
#include "engine/scene/Object.hpp"

#include <functional>
#include <string>

namespace eng {

class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;

// The simulated advertisement on screen, built from the engine's UI: a dark cover over the
// whole screen that swallows taps, the kind and unit of the advertisement, a countdown and a
// close button; and a banner strip at the top or bottom. Its objects survive scene loads.
class AdPlaceholder : public AdPresenter {
public:
    // sortingOrder puts its canvases above the game's HUD.
    explicit AdPlaceholder(Engine& engine, int sortingOrder = 1000);
    ~AdPlaceholder() override;
    AdPlaceholder(const AdPlaceholder&) = delete;
    AdPlaceholder& operator=(const AdPlaceholder&) = delete;

    void Open(AdKind kind, const std::string& unitId, float countdownSeconds,
              std::function<void()> onClose) override;
    void SetCountdown(float secondsLeft) override;
    void EnableClose() override;
    void Close() override;
    void ShowBanner(const std::string& unitId, BannerPosition position) override;
    void HideBanner() override;
    bool Back() override;

    bool IsOpen() const { return cover.Get() != nullptr; }
    bool IsBannerShown() const { return banner.Get() != nullptr; }
    // The close button while the cover is up (shown only once the countdown is over).
    Button* CloseButton() const { return closeButton.Get(); }
    // What the countdown line reads now (empty when closed).
    std::string CountdownText() const;

private:
    Text* AddText(RectTransform* parent, const std::string& name, const std::string& text,
                  float fontSize, float y);

    Engine& engine;
    int sortingOrder;
    AdKind kind = AdKind::Rewarded;
    WeakRef<GameObject> cover;
    WeakRef<GameObject> banner;
    WeakRef<Text> countdown;
    WeakRef<Button> closeButton;
    std::function<void()> onClose;
};

}  // namespace eng

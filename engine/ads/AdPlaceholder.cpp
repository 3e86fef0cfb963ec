/*
 * Builds a full-screen advertisement cover and a banner strip as UI objects that the engine owns,
 * and keeps only weak references to them. Open creates the cover with its close button hidden,
 * SetCountdown rewrites one text line, EnableClose reveals the button, and Close tears the cover
 * down. A press of the button or an accepted Back only calls the stored callback, so whoever
 * supplied it decides when Close follows. The banner has its own canvas and reference, so it comes
 * and goes independently of the cover.
 */
#include "engine/ads/AdPlaceholder.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
const glm::vec4 kCoverColour{0.06f, 0.08f, 0.12f, 0.96f};
const glm::vec4 kPanelColour{0.16f, 0.2f, 0.28f, 1.0f};
const glm::vec4 kAccent{1.0f, 0.78f, 0.2f, 1.0f};
}  // namespace

AdPlaceholder::AdPlaceholder(Engine& owner, int order) : engine(owner), sortingOrder(order) {}

AdPlaceholder::~AdPlaceholder() {
    // The objects live in the engine; if it has already gone, so have they.
    if (GameObject* o = cover.Get()) {
        engine.Destroy(o);
    }
    if (GameObject* o = banner.Get()) {
        engine.Destroy(o);
    }
}

// Close has to run first: it removes an earlier cover and also clears onClose, so storing the new
// callback before it would lose that callback. The replaced advertisement's callback is dropped
// without being called.
void AdPlaceholder::Open(AdKind adKind, const std::string& unitId, float countdownSeconds,
                         std::function<void()> closeCall) {
    Close();
    kind = adKind;
    onClose = std::move(closeCall);

    // One above the banner's order, so the cover hides a banner that is still showing: with the
    // default 1000, the banner sorts at 1000 and the cover at 1001.
    Canvas* canvas = Canvas::Create(engine, "AdPlaceholder", sortingOrder + 1);
    canvas->gameObject->DontDestroyOnLoad();
    cover = canvas->gameObject;

    RectTransform* shade = RectTransform::Create(engine, "Cover", canvas->transform);
    shade->Stretch();
    shade->gameObject->AddComponent<Image>()->color = kCoverColour;  // takes every tap

    RectTransform* panel = RectTransform::Create(engine, "Panel", shade->transform);
    panel->SetSize({860.0f, 700.0f});
    auto* panelImage = panel->gameObject->AddComponent<Image>();
    panelImage->color = kPanelColour;
    panelImage->shape = ImageShape::RoundedRect;
    panelImage->cornerRadius = 40.0f;

    AddText(panel, "Title", "Advertisement", 80.0f, 220.0f)->color = kAccent;
    AddText(panel, "Kind", adKind == AdKind::Rewarded ? "Rewarded video" : "Interstitial", 56.0f,
            110.0f);
    AddText(panel, "Unit", unitId, 32.0f, 20.0f)->color = glm::vec4(0.7f, 0.75f, 0.85f, 1.0f);
    countdown = AddText(panel, "Countdown", "", 60.0f, -150.0f);

    // Parented to the full-screen shade, not the panel, so the anchor and pivot of (1, 1) pin it
    // to the screen's top right corner, 40 units in and 60 down.
    RectTransform* close = RectTransform::Create(engine, "Close", shade->transform);
    close->anchorMin = close->anchorMax = glm::vec2(1.0f, 1.0f);
    close->pivot = glm::vec2(1.0f, 1.0f);
    close->SetSize({240.0f, 110.0f});
    close->SetAnchoredPosition({-40.0f, -60.0f});
    auto* closeImage = close->gameObject->AddComponent<Image>();
    closeImage->color = kAccent;
    closeImage->shape = ImageShape::RoundedRect;
    closeImage->cornerRadius = 30.0f;
    Text* label = AddText(close, "Label", "Close", 50.0f, 0.0f);
    label->color = kCoverColour;
    label->raycastTarget = false;
    auto* button = close->gameObject->AddComponent<Button>();
    button->onClick.AddListener([this] {
        if (onClose) {
            onClose();
        }
    });
    closeButton = button;
    close->gameObject->SetActive(false);

    // Comes last because it reads kind and writes through the countdown reference, both set above.
    SetCountdown(countdownSeconds);
}

void AdPlaceholder::SetCountdown(float secondsLeft) {
    Text* text = countdown.Get();
    if (!text) {
        return;
    }
    // Rounds up so that the line reaches zero only when the time is really over: 2.1 seconds shows
    // 3, 0.2 shows 1, and a negative value counts as 0.
    int whole = static_cast<int>(std::ceil(std::max(secondsLeft, 0.0f)));
    if (whole > 0) {
        text->text =
            (kind == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(whole);
    } else {
        text->text = kind == AdKind::Rewarded ? "Reward earned" : "";
    }
}

void AdPlaceholder::EnableClose() {
    SetCountdown(0.0f);
    if (Button* button = closeButton.Get()) {
        button->gameObject->SetActive(true);
    }
}

// Leaves the banner alone and does not call onClose. Resetting the references makes IsOpen false
// at once, and a second call finds nothing to destroy.
void AdPlaceholder::Close() {
    if (GameObject* o = cover.Get()) {
        engine.Destroy(o);
    }
    cover = WeakRef<GameObject>();
    countdown = WeakRef<Text>();
    closeButton = WeakRef<Button>();
    onClose = nullptr;
}

bool AdPlaceholder::Back() {
    const Button* button = closeButton.Get();
    // The button's own active flag is the record of whether closing is allowed, so no separate
    // state can disagree with what the player sees.
    if (!button || !button->gameObject->ActiveSelf() || !onClose) {
        return false;
    }
    const std::function<void()> close = onClose;  // closing clears it
    close();
    return true;
}

void AdPlaceholder::ShowBanner(const std::string& unitId, BannerPosition position) {
    HideBanner();
    Canvas* canvas = Canvas::Create(engine, "AdBanner", sortingOrder);
    canvas->gameObject->DontDestroyOnLoad();
    banner = canvas->gameObject;

    RectTransform* strip = RectTransform::Create(engine, "Strip", canvas->transform);
    // The same edge value serves both anchors and the pivot, so the strip grows inwards from its
    // side: at the top, 1 makes it hang down, and at the bottom, 0 makes it stand up. With the
    // anchors at 0 and 1 across, a width delta of 0 means full width.
    float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
    strip->anchorMin = glm::vec2(0.0f, edge);
    strip->anchorMax = glm::vec2(1.0f, edge);
    strip->pivot = glm::vec2(0.5f, edge);
    strip->sizeDelta = glm::vec2(0.0f, 170.0f);  // a 50-point phone banner at this canvas scale
    strip->SetAnchoredPosition({0.0f, 0.0f});
    strip->gameObject->AddComponent<Image>()->color = kPanelColour;
    AddText(strip, "Label", "Advertisement", 48.0f, 20.0f)->color = kAccent;
    AddText(strip, "Unit", unitId, 28.0f, -40.0f)->color = glm::vec4(0.7f, 0.75f, 0.85f, 1.0f);
}

void AdPlaceholder::HideBanner() {
    if (GameObject* o = banner.Get()) {
        engine.Destroy(o);
    }
    banner = WeakRef<GameObject>();
}

std::string AdPlaceholder::CountdownText() const {
    const Text* text = countdown.Get();
    return text ? text->text : std::string();
}

// Makes a line of text centred on height y from the parent's middle and 40 units narrower than the
// parent, so 820 wide in the 860 panel. The box is 1.4 times the font size high, 112 for size 80.
// Text ignores raycasts, so a tap on a label reaches the button or cover behind it.
Text* AdPlaceholder::AddText(RectTransform* parent, const std::string& name,
                             const std::string& value, float fontSize, float y) {
    RectTransform* rect = RectTransform::Create(engine, name, parent->transform);
    rect->anchorMin = glm::vec2(0.0f, 0.5f);
    rect->anchorMax = glm::vec2(1.0f, 0.5f);
    rect->sizeDelta = glm::vec2(-40.0f, fontSize * 1.4f);
    rect->SetAnchoredPosition({0.0f, y});
    auto* text = rect->gameObject->AddComponent<Text>(value, fontSize);
    text->raycastTarget = false;
    return text;
}

}  // namespace eng

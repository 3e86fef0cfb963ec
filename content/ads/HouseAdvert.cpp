/*
 * Draws the game's own advert from UI primitives: a full-screen cover with a countdown and a close
 * button, and a separate banner strip. Open builds the cover, SetCountdown refreshes it, and
 * EnableClose swaps the countdown for the button. The class keeps no clock, so its caller must
 * drive those steps. Pressing the button or Back only reports through the callback; Close is what
 * removes the cover. Scene objects are held through references that can read empty, which is why
 * they are tested before use.
 */
#include "content/ads/HouseAdvert.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using W = HudWidgets;

const glm::vec4 kCover{0.04f, 0.09f, 0.20f, 0.97f};
const glm::vec4 kSky{0.55f, 0.80f, 0.98f, 1.0f};
const glm::vec4 kSea{0.10f, 0.45f, 0.80f, 1.0f};
const glm::vec4 kWave{0.75f, 0.90f, 1.0f, 1.0f};
const glm::vec4 kHull{0.85f, 0.22f, 0.20f, 1.0f};
const glm::vec4 kDeck{0.96f, 0.96f, 0.92f, 1.0f};
const glm::vec4 kFunnel{1.0f, 0.60f, 0.12f, 1.0f};
const glm::vec4 kCrane{1.0f, 0.82f, 0.16f, 1.0f};
const glm::vec4 kMuted{0.70f, 0.78f, 0.92f, 1.0f};

// Places a plain shape by its offset from the parent's centre. None of these shapes takes taps, so
// the picture cannot block the controls.
eng::Image* Flat(eng::Engine& e, const char* name, eng::Transform* parent, glm::vec2 pos,
                 glm::vec2 size, const glm::vec4& color, eng::ImageShape shape,
                 float radius = 0.0f) {
    eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, pos, size);
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->shape = shape;
    image->cornerRadius = radius;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

eng::Text* Line(eng::Engine& e, const char* name, eng::Transform* parent, glm::vec2 pos,
                glm::vec2 size, const std::string& text, float fontSize,
                const glm::vec4& color = W::kWhite) {
    eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, pos, size);
    return W::Label(e, &rect->gameObject->transform, "Text", text, fontSize, color);
}

// A small "AD" tag, the mark every advert carries.
void AdTag(eng::Engine& e, eng::Transform* parent, glm::vec2 anchor, glm::vec2 pos) {
    eng::RectTransform* tag = W::Box(e, "AdTag", parent, anchor, pos, {120.0f, 70.0f});
    W::Panel(tag, W::kGold, 18.0f, 4.0f)->raycastTarget = false;
    W::Label(e, &tag->gameObject->transform, "Text", "AD", 44.0f, W::kOutline)->outlineWidth = 0;
}

}  // namespace

HouseAdvert::HouseAdvert(eng::Engine& owner, int order) : engine(owner), sortingOrder(order) {}

HouseAdvert::~HouseAdvert() {
    // With the engine gone its objects are gone too, and the references read empty.
    if (eng::GameObject* o = cover.Get()) {
        engine.Destroy(o);
    }
    if (eng::GameObject* o = banner.Get()) {
        engine.Destroy(o);
    }
}

// Replaces any advert still open. Close runs first because it also clears the callback; storing
// the new one before it would lose it. The replaced advert's callback is dropped without being
// called.
void HouseAdvert::Open(eng::AdKind adKind, const std::string& /*unitId*/, float countdownSeconds,
                       std::function<void()> closeCall) {
    Close();
    kind = adKind;
    // A negative duration counts as zero. The total is kept because SetCountdown divides by it to
    // fill the ring.
    countdownTotal = std::max(countdownSeconds, 0.0f);
    onClose = std::move(closeCall);

    // One step above the banner's sorting order, so a full-screen advert covers a banner that is
    // showing.
    eng::Canvas* canvas = eng::Canvas::Create(engine, "HouseAdvert", sortingOrder + 1);
    HudWidgets::FitScreen(canvas);
    // The canvas survives a scene load, so an advert open during one stays up. It goes only when
    // it is destroyed through Close or the destructor.
    canvas->gameObject->DontDestroyOnLoad();
    cover = canvas->gameObject;
    eng::RectTransform* shade = W::Fill(engine, "Cover", canvas->transform);
    shade->gameObject->AddComponent<eng::Image>()->color = kCover;  // takes every tap
    eng::Transform* root = &shade->gameObject->transform;

    AdTag(engine, root, {0.0f, 1.0f}, {50.0f, -80.0f});
    eng::RectTransform* heading =
        W::Box(engine, "Heading", root, {0.0f, 1.0f}, {190.0f, -80.0f}, {500.0f, 70.0f});
    eng::Text* headingText =
        W::Label(engine, &heading->gameObject->transform, "Text", "Advertisement", 44.0f, kMuted);
    headingText->alignment = eng::TextAlign::MiddleLeft;
    headingText->outlineWidth = 0.0f;

    BuildCard(shade->gameObject);

    // The countdown ring where the close button will appear.
    eng::RectTransform* badge =
        W::Box(engine, "Countdown", root, {1.0f, 1.0f}, {-40.0f, -50.0f}, {130.0f, 130.0f});
    countdownBadge = badge->gameObject;
    eng::Transform* badgeRoot = &badge->gameObject->transform;
    // The ring is made of stacked discs 130, 118 and 92 wide: a dark rim of 6, a gold band of 13
    // and a dark centre. Their creation order matters, since the later ones must cover the earlier
    // ones and the number comes last.
    Flat(engine, "Back", badgeRoot, {0, 0}, {130.0f, 130.0f}, W::kOutline, eng::ImageShape::Circle);
    eng::Image* fill = Flat(engine, "Ring", badgeRoot, {0, 0}, {118.0f, 118.0f}, W::kGold,
                            eng::ImageShape::Circle);
    fill->fillMethod = eng::FillMethod::Radial360;
    fill->fillOrigin = eng::FillOrigin::Top;
    ring = fill;
    Flat(engine, "Hole", badgeRoot, {0, 0}, {92.0f, 92.0f}, W::kOutline, eng::ImageShape::Circle);
    seconds = W::Label(engine, badgeRoot, "Seconds", "", 56.0f);

    eng::RectTransform* close =
        W::Box(engine, "Close", root, {1.0f, 1.0f}, {-40.0f, -50.0f}, {130.0f, 130.0f});
    W::Button(
        close, {0.92f, 0.26f, 0.24f, 1.0f},
        [this] {
            if (onClose) {
                onClose();
            }
        },
        65.0f);
    eng::RectTransform* cross = W::Box(engine, "Cross", &close->gameObject->transform, {0.5f, 0.5f},
                                       {0, 0}, {64.0f, 64.0f});
    W::Icon(cross, W::kIconClose);
    closeObject = close->gameObject;
    // The button shares the countdown's place and size, and stays hidden until EnableClose so that
    // the advert cannot be dismissed early.
    close->gameObject->SetActive(false);

    status = Line(engine, "Status", root, {0.0f, -820.0f}, {1000.0f, 80.0f}, "", 50.0f);
    // Must come after the ring, number and status references are set, since SetCountdown skips
    // those that are empty. It fills in the first texts, so nothing blank shows before the
    // caller's first update.
    SetCountdown(countdownTotal);
}

// Composes the card from back to front, as later shapes cover earlier ones: the hull, for example,
// hides the foot of the bridge and the funnel stands behind it.
void HouseAdvert::BuildCard(eng::GameObject* parent) {
    eng::Engine& e = engine;
    eng::RectTransform* card =
        W::Box(e, "Card", &parent->transform, {0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 1380.0f});
    W::Panel(card, W::kRow, 56.0f, 8.0f)->raycastTarget = false;
    eng::Transform* c = &card->gameObject->transform;

    // The picture: a finished ship at the quay, a crane over it.
    eng::RectTransform* picture =
        W::Box(e, "Picture", c, {0.5f, 1.0f}, {0.0f, -40.0f}, {820.0f, 700.0f});
    W::Panel(picture, kSky, 40.0f, 0.0f)->raycastTarget = false;
    eng::Transform* p = &picture->gameObject->transform;
    Flat(e, "Sun", p, {250.0f, 220.0f}, {130.0f, 130.0f}, W::kGold, eng::ImageShape::Circle);
    Flat(e, "Sea", p, {0.0f, -250.0f}, {820.0f, 200.0f}, kSea, eng::ImageShape::RoundedRect, 40.0f);
    for (int i = 0; i < 6; ++i) {
        // Six waves spaced 132 apart run from x -330 to 330, which spreads them evenly about the
        // picture's middle.
        const float x = -330.0f + 132.0f * static_cast<float>(i);
        Flat(e, "Wave", p, {x, -210.0f}, {90.0f, 22.0f}, kWave, eng::ImageShape::RoundedRect,
             11.0f);
    }
    Flat(e, "CraneMast", p, {-280.0f, 40.0f}, {36.0f, 420.0f}, kCrane, eng::ImageShape::Rect);
    Flat(e, "CraneJib", p, {-140.0f, 230.0f}, {320.0f, 32.0f}, kCrane, eng::ImageShape::Rect);
    Flat(e, "CraneCable", p, {20.0f, 150.0f}, {6.0f, 140.0f}, W::kOutline, eng::ImageShape::Rect);
    Flat(e, "Cargo", p, {20.0f, 60.0f}, {90.0f, 60.0f}, W::kGreen, eng::ImageShape::RoundedRect,
         8.0f);
    Flat(e, "Funnel", p, {130.0f, -20.0f}, {60.0f, 110.0f}, kFunnel, eng::ImageShape::RoundedRect,
         10.0f);
    Flat(e, "Bridge", p, {60.0f, -80.0f}, {260.0f, 90.0f}, kDeck, eng::ImageShape::RoundedRect,
         12.0f);
    for (int i = 0; i < 4; ++i) {
        // The four windows fall at x -40, 20, 80 and 140, inside the bridge, which spans -70 to
        // 190.
        const float x = -40.0f + 60.0f * static_cast<float>(i);
        Flat(e, "Window", p, {x, -78.0f}, {34.0f, 34.0f}, kSea, eng::ImageShape::Circle);
    }
    Flat(e, "Hull", p, {0.0f, -170.0f}, {560.0f, 110.0f}, kHull, eng::ImageShape::RoundedRect,
         48.0f);
    Flat(e, "Stripe", p, {0.0f, -150.0f}, {520.0f, 14.0f}, kDeck, eng::ImageShape::Rect);

    Line(e, "Title", c, {0.0f, -140.0f}, {820.0f, 150.0f}, "QuayForge", 130.0f, W::kPanel);
    Line(e, "Tagline", c, {0.0f, -260.0f}, {820.0f, 70.0f}, "Build ships. Sell ships.", 56.0f,
         W::kOutline)
        ->outlineWidth = 0.0f;
    Line(e, "Tagline2", c, {0.0f, -330.0f}, {820.0f, 70.0f}, "Grow the busiest yard on the quay.",
         46.0f, W::kOutline)
        ->outlineWidth = 0.0f;
    eng::RectTransform* pill = W::Box(e, "Free", c, {0.5f, 0.0f}, {0.0f, 60.0f}, {520.0f, 120.0f});
    W::Panel(pill, W::kGreen, 60.0f, 6.0f)->raycastTarget = false;
    W::Label(e, &pill->gameObject->transform, "Text", "Free to play", 60.0f);
}

void HouseAdvert::SetCountdown(float secondsLeft) {
    const float left = std::max(secondsLeft, 0.0f);
    // Rounding up keeps the number at 1 until the time is really over. With 2.1 seconds left of 5
    // the text is "3", the ring is filled to 0.42 and a rewarded advert says "Reward in 3 s".
    const int whole = static_cast<int>(std::ceil(left));
    if (eng::Text* t = seconds.Get()) {
        t->text = whole > 0 ? std::to_string(whole) : "";
    }
    if (eng::Image* r = ring.Get()) {
        // A total of zero gives an empty ring and avoids a division by zero.
        r->SetFillAmount(countdownTotal > 0.0f ? left / countdownTotal : 0.0f);
    }
    if (eng::Text* t = status.Get()) {
        if (whole > 0) {
            t->text = (kind == eng::AdKind::Rewarded ? "Reward in " : "Close in ") +
                      std::to_string(whole) + " s";
        } else {
            // At zero a rewarded advert tells the player to close it to collect, while other kinds
            // clear the line.
            t->text = kind == eng::AdKind::Rewarded ? "Reward earned! Close to collect" : "";
        }
    }
}

// Ends the countdown display whatever time was left, then puts the close button in the ring's
// place. With no advert open all the references are empty and nothing happens.
void HouseAdvert::EnableClose() {
    SetCountdown(0.0f);
    if (eng::GameObject* badge = countdownBadge.Get()) {
        badge->SetActive(false);
    }
    if (eng::GameObject* close = closeObject.Get()) {
        close->SetActive(true);
    }
}

// Can be called with nothing open. Clearing the references at once makes later SetCountdown and
// EnableClose calls harmless, and the callback is released without being called.
void HouseAdvert::Close() {
    if (eng::GameObject* o = cover.Get()) {
        engine.Destroy(o);
    }
    cover = {};
    countdownBadge = {};
    ring = {};
    seconds = {};
    status = {};
    closeObject = {};
    onClose = nullptr;
}

// Acts as a press on the close button and returns whether it was used. While the countdown runs,
// or with no advert open, it returns false and leaves the advert as it is.
bool HouseAdvert::Back() {
    const eng::GameObject* close = closeObject.Get();
    if (!close || !close->ActiveSelf() || !onClose) {
        return false;
    }
    const std::function<void()> call = onClose;  // closing clears it
    call();
    return true;
}

// Gives null until the button is showing, so a caller cannot press it before the countdown has
// ended.
eng::Button* HouseAdvert::CloseButton() const {
    eng::GameObject* close = closeObject.Get();
    return close && close->ActiveSelf() ? close->GetComponent<eng::Button>() : nullptr;
}

std::string HouseAdvert::StatusText() const {
    const eng::Text* t = status.Get();
    return t ? t->text : std::string();
}

// Replaces any banner already up, so there is at most one. The banner is independent of the cover:
// opening or closing an advert leaves it in place.
void HouseAdvert::ShowBanner(const std::string& /*unitId*/, eng::BannerPosition position) {
    HideBanner();
    eng::Canvas* canvas = eng::Canvas::Create(engine, "HouseBanner", sortingOrder);
    HudWidgets::FitScreen(canvas);
    canvas->gameObject->DontDestroyOnLoad();
    banner = canvas->gameObject;
    // One value serves both anchors and the pivot. At 1 the strip hangs down from the top edge, at
    // 0 it rises from the bottom edge, so its 170 units stay on screen either way.
    const float edge = position == eng::BannerPosition::Top ? 1.0f : 0.0f;
    eng::RectTransform* strip = eng::RectTransform::Create(engine, "Strip", canvas->transform);
    strip->anchorMin = glm::vec2(0.0f, edge);
    strip->anchorMax = glm::vec2(1.0f, edge);
    strip->pivot = glm::vec2(0.5f, edge);
    strip->sizeDelta = glm::vec2(0.0f, 170.0f);  // a 50-point phone banner at this canvas scale
    strip->SetAnchoredPosition({0.0f, 0.0f});
    strip->gameObject->AddComponent<eng::Image>()->color = W::kPanel;
    eng::Transform* s = &strip->gameObject->transform;
    AdTag(engine, s, {0.0f, 0.5f}, {30.0f, 0.0f});
    Line(engine, "Title", s, {40.0f, 0.0f}, {800.0f, 100.0f}, "QuayForge - build a bigger yard",
         54.0f);
}

// Does nothing harmful when no banner is up, which lets ShowBanner call it every time.
void HouseAdvert::HideBanner() {
    if (eng::GameObject* o = banner.Get()) {
        engine.Destroy(o);
    }
    banner = {};
}

}  // namespace content

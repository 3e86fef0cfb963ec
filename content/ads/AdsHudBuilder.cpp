/*
 * Builds the advertisement offers as scene objects and wires them to the components that run them.
 * Small helpers make one offer button, countdown, popup panel or investor, and the two public
 * builders place them and store the resulting pointers in AdsManager and PopupAds. A press on an
 * offer goes through OnPopup to whichever PopupAds instance exists at that moment, so offers can
 * be built before the popup. Countdowns, the investor, the panels and the popup frame are all
 * built inactive, and nothing here turns them on.
 */
#include "content/ads/AdsHudBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/Hud.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ClipRect.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PlaceByHeight.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/BosterController.hpp"
#include "game/ads/InvestorController.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/core/StartOrder.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/ui/ShowWhileOnScreen.hpp"

#include <fmt/format.h>

#include <functional>
#include <string>

namespace content {

namespace {

// The canvas height under which the offers' column would run into the bottom menu.
constexpr float kShortColumn = 1500.0f;

using W = HudWidgets;

// The video mark on an offer uses kVideoRed. The finish-test offer and its popup panel share
// kTestBlue, so the player can match one to the other. The translucent kRingBack backs both the
// countdown ring and the caption beside an offer.
const glm::vec4 kVideoRed{0.92f, 0.26f, 0.24f, 1.0f};
const glm::vec4 kTestBlue{0.16f, 0.70f, 0.86f, 1.0f};
const glm::vec4 kRingBack{0.09f, 0.13f, 0.24f, 0.85f};
// Shared by the caption in MakeOffer and by the slot width in BuildOffers. The slot clips what it
// holds, so the two must grow together or the caption's end would be cut off.
constexpr float kCaptionWidth = 330.0f;

// Looks up the popup handlers when pressed: the popup is built after the offers.
std::function<void()> OnPopup(void (qf::PopupAds::*handler)()) {
    // Only the member pointer is captured, never a popup, so the callback holds nothing that can
    // dangle if the popup is destroyed or rebuilt. A press while no instance exists does nothing.
    return [handler] {
        if (qf::PopupAds* popup = qf::PopupAds::Instance()) {
            (popup->*handler)();
        }
    };
}

// Adds a round image at the centre of its parent. It ignores raycasts, so layers stacked around a
// button do not take the button's taps. The image is returned so that a caller can turn it into a
// radial fill, as the offer's ring does.
eng::Image* Disc(eng::Engine& e, const char* name, eng::Transform* parent, float size,
                 const glm::vec4& color) {
    eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, {size, size});
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->shape = eng::ImageShape::Circle;
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Carries the parts of a built offer that BuildOffers hands on to the scheduler. The objects
// belong to the scene; these are plain pointers to them.
struct Offer {
    eng::GameObject* root = nullptr;
    eng::Text* label = nullptr;
    // What is left of the day's advertisements of the offer.
    eng::Text* left = nullptr;
};

// One offer button: a face (what bobs once it is in view) with a ring of its time left, the
// offer's icon and word, and a small video mark saying it plays an advert.
Offer MakeOffer(eng::Engine& e, eng::Transform* parent, const char* name, float y,
                const glm::vec4& color, uint32_t icon, const std::string& word,
                const std::string& gives, std::function<void()> onClick) {
    // The layers are sized from this one value so that they nest: with 230 the backing disc is 230
    // wide, the gold ring 220 and the button 186. That leaves a 5-unit dark rim and a 17-unit band
    // of gold showing round the button.
    const float s = AdsHudBuilder::kOfferSize;
    eng::RectTransform* root =
        W::Box(e, name, parent, {0.0f, 0.5f}, {AdsHudBuilder::kOfferRestX, y}, {s, s});
    // Everything that should bob hangs under the face, while the caption hangs under the root and
    // stays level. Keeping the face apart from the root also means the bob and a slide of the root
    // do not write to the same transform.
    eng::RectTransform* face = W::Fill(e, "Face", &root->gameObject->transform);
    eng::Transform* f = &face->gameObject->transform;
    Disc(e, "RingBack", f, s, kRingBack);
    eng::Image* ring = Disc(e, "Ring", f, s - 10.0f, W::kGold);
    // A radial fill starting at the top lets the ring show a fraction of the remaining time. The
    // controller added just below gets this image as its bgimage and is what drives it.
    ring->fillMethod = eng::FillMethod::Radial360;
    ring->fillOrigin = eng::FillOrigin::Top;
    auto* countdown = face->gameObject->AddComponent<qf::BosterController>();
    countdown->bgimage = ring;

    eng::RectTransform* disc =
        W::Box(e, "Button", f, {0.5f, 0.5f}, {0.0f, 0.0f}, {s - 44.0f, s - 44.0f});
    // The last argument is half the button's side, 93 for a side of 186, which rounds the square
    // into a circle that fits inside the ring.
    W::Button(disc, color, std::move(onClick), (s - 44.0f) * 0.5f);
    eng::Transform* d = &disc->gameObject->transform;
    W::Icon(W::Box(e, "Icon", d, {0.5f, 0.5f}, {0.0f, 26.0f}, {84.0f, 84.0f}), icon);
    eng::RectTransform* word_ = W::Box(e, "Word", d, {0.5f, 0.5f}, {0.0f, -44.0f}, {160.0f, 60.0f});
    // Only the root and the word are set here; the left field stays null until its label is made
    // below. The word's label is kept because the income offer passes it to the scheduler as its
    // time text.
    Offer offer{root->gameObject, W::Label(e, &word_->gameObject->transform, "Text", word, 46.0f)};
    eng::RectTransform* left = W::Box(e, "Left", f, {0.5f, 0.0f}, {0.0f, -34.0f}, {200.0f, 56.0f});
    W::Panel(left, W::kOutline, 28.0f, 3.0f)->raycastTarget = false;
    // The text starts empty because the number left today is not known while building. BuildOffers
    // stores this label under the offer's daily-limit index so that it can be filled later.
    offer.left = W::Label(e, &left->gameObject->transform, "Text", "", 38.0f);

    eng::RectTransform* badge = W::Box(e, "Video", f, {1.0f, 1.0f}, {6.0f, 6.0f}, {76.0f, 76.0f});
    auto* badgeImage = badge->gameObject->AddComponent<eng::Image>();
    badgeImage->shape = eng::ImageShape::Circle;
    badgeImage->color = kVideoRed;
    badgeImage->outlineColor = W::kOutline;
    badgeImage->outlineWidth = 4.0f;
    badgeImage->raycastTarget = false;
    W::Icon(W::Box(e, "Icon", &badge->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {40.0f, 40.0f}),
            eng::Icon::kVideo);

    // What the offer gives, in words, beside it where the offers stand in a column and while it
    // is in view; where they stand in a row (a phone on its side) there is no room for it.
    eng::RectTransform* caption = W::Box(e, "Gives", &root->gameObject->transform, {1.0f, 0.5f},
                                         {kCaptionWidth + 12.0f, 0.0f}, {kCaptionWidth, 84.0f});
    eng::RectTransform* plate = W::Fill(e, "Plate", &caption->gameObject->transform);
    W::Panel(plate, kRingBack, 42.0f, 0.0f)->raycastTarget = false;
    W::Label(e, &plate->gameObject->transform, "Text", gives, W::kMinTextSize, W::kGold);
    auto* place = caption->gameObject->AddComponent<eng::PlaceByHeight>();
    // On a canvas at least kShortColumn high the caption stands beside the button. On a shorter
    // one it moves 4000 units down, far outside the slot's clip rectangle, which hides it without
    // changing its active state. That leaves showing and hiding of the plate to the component
    // below.
    place->tall = {kCaptionWidth + 12.0f, 0.0f};
    place->shortScreen = {kCaptionWidth + 12.0f, -4000.0f};
    place->minHeight = kShortColumn;
    auto* inView = caption->gameObject->AddComponent<qf::ShowWhileOnScreen>();
    // The component sits on the caption, watches the offer's root and switches the plate, a child.
    // Because it does not switch its own object, it stays active and can bring the plate back.
    inView->watched = root;
    inView->plate = plate->gameObject;

    // A gentle bob of the face while the offer is in view; the scheduler turns it on and off.
    auto* anim = root->gameObject->AddComponent<eng::Animator>();
    // The animator lives on the root but moves only the face. Unscaled time keeps the bob at the
    // same pace when the game's time scale changes.
    anim->SetTarget(face->gameObject);
    anim->AddState("bounce", eng::ClipLibrary::Bob(14.0f, 1.1f));
    anim->useUnscaledTime = true;
    return offer;
}

// A running booster's countdown, under the money bar at the right.
eng::GameObject* MakeCountdown(eng::Engine& e, eng::Transform* parent, const char* name, float y,
                               const glm::vec4& color, uint32_t icon, const std::string& word,
                               eng::Text** time) {
    // The callers place these panels at y -360, -480 and -600. A panel is 110 high, so the step of
    // 120 leaves a gap of 10; a taller panel needs a larger step.
    eng::RectTransform* box = W::Box(e, name, parent, {1.0f, 1.0f}, {-24.0f, y}, {380.0f, 110.0f});
    W::Panel(box, W::kPanel, 55.0f, 6.0f)->raycastTarget = false;
    eng::Transform* b = &box->gameObject->transform;
    eng::RectTransform* chip = W::Box(e, "Chip", b, {0.0f, 0.5f}, {8.0f, 0.0f}, {94.0f, 94.0f});
    auto* chipImage = chip->gameObject->AddComponent<eng::Image>();
    chipImage->shape = eng::ImageShape::Circle;
    chipImage->color = color;
    chipImage->raycastTarget = false;
    W::Icon(W::Box(e, "Icon", &chip->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {56.0f, 56.0f}),
            icon);
    W::Label(
        e,
        &W::Box(e, "Word", b, {0.0f, 0.5f}, {108.0f, 0.0f}, {110.0f, 80.0f})->gameObject->transform,
        "Text", word, 44.0f, W::kGold);
    *time = W::Label(
        e,
        &W::Box(e, "Time", b, {1.0f, 0.5f}, {-20.0f, 0.0f}, {150.0f, 80.0f})->gameObject->transform,
        "Text", "00:00", 50.0f);
    // Hidden until its booster runs. The time label has already been handed out through the
    // pointer argument, so its text can be set while the panel is inactive.
    box->gameObject->SetActive(false);
    return box->gameObject;
}

// The investor: a figure in a dark suit and top hat with a gold coin spinning over his head.
eng::GameObject* MakeInvestor(eng::Engine& e) {
    // Created without a parent, so he stands in the world and not on the canvas. The scale on the
    // root enlarges the figure, the coin and their offsets together, which lets the shapes below
    // keep small model units.
    eng::GameObject* root = e.CreateGameObject("Investor");
    root->transform.localScale = glm::vec3(1.7f);
    eng::GameObject* figure = e.CreateGameObject("Figure", &root->transform);
    qf::YardLook::Show(
        figure, qf::YardLook::Shared("investor", [](eng::MeshBuilder& b) {
            const glm::vec4 suit{0.14f, 0.16f, 0.24f, 1.0f};
            const glm::vec4 shirt{0.97f, 0.97f, 0.95f, 1.0f};
            const glm::vec4 tie{0.90f, 0.20f, 0.18f, 1.0f};
            const glm::vec4 skin{0.96f, 0.78f, 0.62f, 1.0f};
            const glm::vec4 gold{1.0f, 0.80f, 0.16f, 1.0f};
            // Boxes are given as centre and size. The suit's front face is at z 0.15, the shirt's
            // at 0.156 and the tie's at 0.163, so each layer stands slightly proud of the one
            // behind. Faces at equal depth would flicker against each other.
            b.Box({0.0f, 0.66f, 0.0f}, {0.48f, 0.48f, 0.30f}, suit);
            b.Box({0.0f, 0.72f, 0.151f}, {0.16f, 0.34f, 0.01f}, shirt);
            b.Box({0.0f, 0.70f, 0.158f}, {0.06f, 0.28f, 0.01f}, tie);
            b.Box({-0.11f, 0.22f, 0.0f}, {0.16f, 0.44f, 0.18f}, suit);
            b.Box({0.11f, 0.22f, 0.0f}, {0.16f, 0.44f, 0.18f}, suit);
            b.Box({0.0f, 0.04f, 0.03f}, {0.42f, 0.08f, 0.26f}, {0.10f, 0.08f, 0.08f, 1.0f});
            b.Box({-0.31f, 0.64f, 0.0f}, {0.12f, 0.42f, 0.14f}, suit);
            b.Box({0.31f, 0.64f, 0.0f}, {0.12f, 0.42f, 0.14f}, suit);
            // A briefcase in the right hand.
            b.Box({0.36f, 0.36f, 0.06f}, {0.10f, 0.26f, 0.34f}, {0.45f, 0.26f, 0.12f, 1.0f});
            b.Box({0.0f, 1.03f, 0.0f}, {0.26f, 0.26f, 0.26f}, skin);
            b.Box({0.0f, 1.17f, 0.0f}, {0.40f, 0.03f, 0.40f}, suit);
            b.Box({0.0f, 1.29f, 0.0f}, {0.27f, 0.22f, 0.27f}, suit);
            b.Box({0.0f, 1.20f, 0.0f}, {0.28f, 0.04f, 0.28f}, gold);
        }));
    qf::YardLook::Shadow(root);
    auto* walk = root->AddComponent<eng::Animator>();
    // The sway is applied to the figure alone. The root stays free to be moved along the path, and
    // the coin, a sibling of the figure, does not rock with the walk.
    walk->SetTarget(figure);
    walk->AddState("walk", eng::ClipLibrary::WalkSway(7.0f, 0.05f, 0.4f));

    eng::GameObject* coin = e.CreateGameObject("Coin", &root->transform);
    // The hat's top is at 1.40 and the coin reaches 0.25 below its centre, so at 1.85 it floats
    // 0.20 above the hat, measured before the root's scale.
    coin->transform.localPosition = {0.0f, 1.85f, 0.0f};
    qf::YardLook::Show(
        coin, qf::YardLook::Shared("investor-coin", [](eng::MeshBuilder& b) {
            b.Box({0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.10f}, {1.0f, 0.80f, 0.16f, 1.0f});
            // The darker mark is 0.12 thick against the coin's 0.10, so it sticks out by 0.01 on
            // both faces and can be seen from either side as the coin spins.
            b.Box({0.0f, 0.0f, 0.0f}, {0.14f, 0.34f, 0.12f}, {0.85f, 0.60f, 0.08f, 1.0f});
        }));
    auto* spin = coin->AddComponent<eng::Animator>();
    spin->AddState("spin", eng::ClipLibrary::Spin(1.6f));

    // Generous, so a finger finds him while he walks.
    root->AddComponent<eng::BoxCollider>(glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.6f, 2.6f, 1.6f))
        ->contacts = false;  // tapped only
    root->AddComponent<qf::InvestorController>();
    root->SetActive(false);
    return root;
}

// Returned by value so that a caller can keep the panel, the changeable text or both. The value
// stays null for a panel built with an empty value string.
struct PanelText {
    eng::GameObject* panel = nullptr;
    eng::Text* value = nullptr;
};

// One panel of the popup: the offer's icon, what it gives, and the watch button.
PanelText MakePanel(eng::Engine& e, eng::Transform* body, const char* name, const glm::vec4& color,
                    uint32_t icon, const std::string& title, const std::string& line,
                    const std::string& value, void (qf::PopupAds::*watch)()) {
    // Each panel fills the same popup body, so the five lie on top of one another and are told
    // apart only by which is active. All are therefore built inactive.
    eng::RectTransform* panel = W::Fill(e, name, body);
    eng::Transform* p = &panel->gameObject->transform;
    eng::RectTransform* chip = W::Box(e, "Chip", p, {0.5f, 1.0f}, {0.0f, -30.0f}, {260.0f, 260.0f});
    auto* chipImage = chip->gameObject->AddComponent<eng::Image>();
    chipImage->shape = eng::ImageShape::Circle;
    chipImage->color = color;
    chipImage->outlineColor = W::kOutline;
    chipImage->outlineWidth = 8.0f;
    chipImage->raycastTarget = false;
    W::Icon(W::Box(e, "Icon", &chip->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {150.0f, 150.0f}),
            icon);
    W::Label(e,
             &W::Box(e, "Title", p, {0.5f, 1.0f}, {0.0f, -320.0f}, {800.0f, 90.0f})
                  ->gameObject->transform,
             "Text", title, 70.0f);
    eng::Text* about =
        W::Label(e,
                 &W::Box(e, "Line", p, {0.5f, 1.0f}, {0.0f, -412.0f}, {820.0f, 130.0f})
                      ->gameObject->transform,
                 "Text", line, W::kMinTextSize);
    // The line wraps inside its 820-unit box, since some of these sentences are long for the
    // minimum text size. The outline is dropped and the colour softened to set it below the title.
    about->wrap = true;
    about->outlineWidth = 0.0f;
    about->color = W::kRow;
    PanelText made{panel->gameObject, nullptr};
    // An empty value skips the whole tag and not just its text, so panels such as the speed boost
    // show no blank pill.
    if (!value.empty()) {
        eng::RectTransform* tag =
            W::Box(e, "Value", p, {0.5f, 1.0f}, {0.0f, -556.0f}, {520.0f, 110.0f});
        W::Panel(tag, W::kPanelLight, 55.0f, 5.0f)->raycastTarget = false;
        made.value = W::Label(e, &tag->gameObject->transform, "Text", value, 64.0f, W::kGold);
    }
    eng::RectTransform* button =
        W::Box(e, "Watch", p, {0.5f, 0.0f}, {0.0f, 60.0f}, {560.0f, 150.0f});
    // The panel's own handler is bound through OnPopup, so the same button code starts a different
    // advert in each panel. The radius of 75 is half the height of 150, giving round ends.
    W::Button(button, W::kGreen, OnPopup(watch), 75.0f);
    eng::Transform* b = &button->gameObject->transform;
    W::Icon(W::Box(e, "Icon", b, {0.0f, 0.5f}, {50.0f, 0.0f}, {80.0f, 80.0f}), eng::Icon::kVideo);
    W::Label(e,
             &W::Box(e, "Label", b, {0.5f, 0.5f}, {40.0f, 0.0f}, {380.0f, 110.0f})
                  ->gameObject->transform,
             "Text", "Watch", 68.0f);
    panel->gameObject->SetActive(false);
    return made;
}

}  // namespace

// Five points in walking order from x -17 to x +17 relative to the workshop, with z varying
// between 5 and 6.5 so that the walk curves a little. For a workshop at (10, 0, 0) the first point
// is (-7, 0, 6.5) and the middle one (10, 0, 5.8).
std::vector<glm::vec3> AdsHudBuilder::InvestorPath(const glm::vec3& workshop) {
    return {workshop + glm::vec3{-17.0f, 0.0f, 6.5f}, workshop + glm::vec3{-8.0f, 0.0f, 5.0f},
            workshop + glm::vec3{0.0f, 0.0f, 5.8f}, workshop + glm::vec3{8.0f, 0.0f, 5.0f},
            workshop + glm::vec3{17.0f, 0.0f, 6.5f}};
}

qf::AdsManager* AdsHudBuilder::BuildOffers(eng::Engine& e, eng::Transform* canvas,
                                           const HudWorld& world) {
    // The manager gets a holder of its own, apart from the objects it shows and hides, so
    // switching those off does not deactivate the manager itself.
    eng::GameObject* holder = e.CreateGameObject("AdsManager", canvas);
    auto* ads = holder->AddComponent<qf::AdsManager>();
    ads->executionOrder = qf::StartOrder::kRest;

    eng::RectTransform* group = W::Fill(e, "PanelBooster", canvas);
    ads->panelBooster = group->gameObject;
    eng::Transform* g = &group->gameObject->transform;

    using P = qf::PopupAds;
    // The offers stand in a column at the left edge right under the level panel, above where
    // the resting view shows the hull, its launch and its sail-away. The column hangs from the
    // top of the screen as on the reference screen, so on a short one it stays under the level
    // panel instead of rising over it.
    eng::RectTransform* column = eng::RectTransform::Create(e, "Offers", g);
    // The column stretches across the screen's width but keeps a fixed height of 1920 from the top
    // edge. Its middle is therefore 960 below the top on every screen, and the slot heights,
    // measured from that middle, keep their distance from the top.
    column->anchorMin = {0.0f, 1.0f};
    column->anchorMax = {1.0f, 1.0f};
    column->pivot = {0.5f, 1.0f};
    column->sizeDelta = {0.0f, 1920.0f};
    column->SetAnchoredPosition({0.0f, 0.0f});
    eng::Transform* c = &column->gameObject->transform;
    // With the middle 960 below the top, the three slots are centred at y 490, 190 and -110, which
    // is 470, 770 and 1070 below the top edge.
    constexpr float kOfferTopY = 490.0f;
    constexpr float kOfferStep = 300.0f;
    // Each place of the column is a slot the offers slide in and out of; on a screen too short
    // for the column (a phone held sideways) the slots stand in a row under the level panel,
    // and each clips its offer so one parked out of view stays hidden beside its neighbour.
    auto slot = [&e, c](const char* name, int index) {
        const float s = AdsHudBuilder::kOfferSize;
        // The offer's x once it has slid in: its resting place plus the distance the scheduler
        // moves it. Taking both from their owners keeps the slot wide enough if either changes.
        const float shown = AdsHudBuilder::kOfferRestX + qf::AdsManager::kSlideDistance;
        eng::RectTransform* rect =
            W::Box(e, name, c, {0.0f, 0.5f}, {0.0f, kOfferTopY - kOfferStep * index},
                   {shown + s + 42.0f + kCaptionWidth, s + 180.0f});
        rect->pivot = {0.0f, 0.5f};
        auto* place = rect->gameObject->AddComponent<eng::PlaceByHeight>();
        place->tall = {0.0f, kOfferTopY - kOfferStep * static_cast<float>(index)};
        // In the row the slots keep the top height and step sideways by 270, to x 0, 270 and 540.
        // An offer parked at -260 in the second slot would sit at x 10, on top of the first one,
        // if its slot did not clip it.
        place->shortScreen = {(s + 40.0f) * static_cast<float>(index), kOfferTopY};
        place->minHeight = kShortColumn;
        rect->gameObject->AddComponent<eng::ClipRect>();
        // The offer's own place is measured from the slot's left middle, as from the column's.
        eng::RectTransform* origin = W::Box(e, "Origin", &rect->gameObject->transform, {0.0f, 0.5f},
                                            {0.0f, 0.0f}, {0.0f, 0.0f});
        return &origin->gameObject->transform;
    };
    // Three slots serve four offers: speed and income both go into the first, at the same place,
    // so they would cover each other if both were slid in at once.
    eng::Transform* first = slot("BoostSlot", 0);
    eng::Transform* second = slot("CompleteTestSlot", 1);
    eng::Transform* third = slot("SpeedTestSlot", 2);
    Offer speed = MakeOffer(e, first, "SpeedOffer", 0.0f, W::kOrange, W::kIconBolt, "Speed",
                            "Build faster", OnPopup(&P::OnClickBoosterSpeed));
    ads->speedBoosterObject = speed.root;
    // The text array is indexed by the daily-limit constants, so each label must be stored under
    // the constant of its own offer or the wrong count would appear on the button.
    ads->textLeft[qf::AdsDailyLimit::kSpeed] = speed.left;
    Offer income = MakeOffer(e, first, "IncomeOffer", 0.0f, W::kGreen, W::kIconMoney, "30m",
                             "x2 income", OnPopup(&P::OnClickBoosterEarning));
    ads->incomeBoosterObject = income.root;
    ads->textLeft[qf::AdsDailyLimit::kIncome] = income.left;
    // The income offer's word doubles as its duration text. "30m" is only what it says until the
    // scheduler writes another value.
    ads->textIncomeTime = income.label;
    Offer complete = MakeOffer(e, second, "CompleteTestOffer", 0.0f, kTestBlue, eng::Icon::kCheck,
                               "Test", "Finish test", OnPopup(&P::OnClickAdsCompleteShipTesting));
    ads->completeTestBoosterObject = complete.root;
    ads->textLeft[qf::AdsDailyLimit::kCompleteTest] = complete.left;
    Offer speedTest = MakeOffer(e, third, "SpeedTestOffer", 0.0f, W::kBlue, W::kIconClock, "x2",
                                "Faster test", OnPopup(&P::OnClickSpeedTest));
    ads->speedTestBoosterObject = speedTest.root;
    ads->textLeft[qf::AdsDailyLimit::kSpeedTest] = speedTest.left;

    // The countdowns hang from the full-screen group and not from the offers' column, so the
    // short-screen layout of the slots does not move them.
    ads->timeSpeedActivatedObject = MakeCountdown(e, g, "SpeedCountdown", -360.0f, W::kOrange,
                                                  W::kIconBolt, "Fast", &ads->textTimeSpeedCount);
    ads->timeIncomeActivatedObject = MakeCountdown(e, g, "IncomeCountdown", -480.0f, W::kGreen,
                                                   W::kIconMoney, "x2", &ads->textTimeIncomeCount);
    ads->timeSpeedTestActivatedObject =
        MakeCountdown(e, g, "SpeedTestCountdown", -600.0f, W::kBlue, W::kIconClock, "Test",
                      &ads->textTimeSpeedTestCount);

    ads->investorAdsObject = MakeInvestor(e);
    // Without a workshop in the first zone no markers are made and listPos stays empty. The
    // investor himself is created either way.
    if (const eng::GameObject* workshop = world.zones[0].workshop) {
        int n = 0;
        for (const glm::vec3& point : InvestorPath(workshop->transform.Position())) {
            eng::GameObject* marker = e.CreateGameObject(fmt::format("InvestorPath{}", n++));
            marker->transform.SetPosition(point);
            // The markers are appended in the order InvestorPath returns them, so the list's order
            // is the order of the walk.
            ads->listPos.push_back(marker);
        }
    }
    return ads;
}

qf::PopupAds* AdsHudBuilder::BuildPopup(eng::Engine& e, eng::Transform* canvas,
                                        qf::GameUIManager* ui) {
    // The handlers sit on an object of their own, which stays active while the popup's frame is
    // switched off. The component can therefore be reached, and can open the frame, when the popup
    // is hidden.
    eng::GameObject* holder = e.CreateGameObject("PopupAdsHandlers", canvas);
    auto* popup = holder->AddComponent<qf::PopupAds>();
    if (ui) {
        popup->hud = ui->HudRef();
    }
    popup->executionOrder = qf::StartOrder::kPopups;

    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupAds", "Free boost", 940.0f, 1180.0f, [] {
            if (qf::PopupAds* p = qf::PopupAds::Instance()) {
                p->OnClose();
            }
        });
    using P = qf::PopupAds;
    // Only the panel is kept here: the empty value string means there is no changing text to hand
    // on.
    popup->panelAdsSpeed =
        MakePanel(e, frame.body, "PanelSpeed", W::kOrange, W::kIconBolt, "Speed boost",
                  "Every zone works faster for 15 minutes", "", &P::WatchAdsx2Speed)
            .panel;
    PanelText earning =
        MakePanel(e, frame.body, "PanelEarning", W::kGreen, W::kIconMoney, "Double income",
                  "Every part and ship sold pays x2 for", "2 hours", &P::WatchAdsx2Income);
    popup->panelAdsEarning = earning.panel;
    // The "2 hours" and the investor's "+0" are starting texts. Their labels are stored so that
    // PopupAds can write the actual amounts before a panel is shown.
    popup->textEarningTime = earning.value;
    PanelText investor =
        MakePanel(e, frame.body, "PanelInvestor", W::kGold, W::kIconUsers, "An investor!",
                  "He puts money into your yard", "+0", &P::OnClickWatchInvestor);
    popup->panelAdsInvestor = investor.panel;
    popup->textInvestorMoney = investor.value;
    popup->panelAdsCompleteShipTesting =
        MakePanel(e, frame.body, "PanelCompleteTest", kTestBlue, eng::Icon::kCheck,
                  "Finish the test", "The ship on test passes at once", "",
                  &P::WatchAdsCompleteShipTest)
            .panel;
    popup->panelAdsSpeedTest =
        MakePanel(e, frame.body, "PanelSpeedTest", W::kBlue, W::kIconClock, "Faster tests",
                  "Ships test twice as fast for", "5 minutes", &P::WatchAdsSpeedTest)
            .panel;
    eng::RectTransform* left =
        W::Box(e, "LeftToday", frame.body, {0.5f, 0.0f}, {0.0f, 230.0f}, {700.0f, 70.0f});
    // This label hangs from the body beside the panels and not inside one, so a single line serves
    // whichever offer is open. It starts empty and gets its text through the stored pointer.
    popup->textLeftToday = W::Label(e, &left->gameObject->transform, "Text", "", 44.0f);
    popup->textLeftToday->outlineWidth = 0.0f;
    popup->textLeftToday->color = W::kRow;
    frame.root->SetActive(false);
    ui->popupAds = frame.root;
    return popup;
}

}  // namespace content

/*
 * Builds the two views of the play-time rewards, both driven by one PopupSessionReward that the
 * caller makes and passes in. BuildGiftBox puts a pressable box with a countdown on the HUD, and
 * BuildPopup makes the modal that holds the cards. Neither fills in times or sums: they store the
 * widgets in the popup's fields, and the cards come from a prefab whose SessionRewardController
 * holds the parts of its own card. Both need ui and popup to be non-null. Draw order follows the
 * order of creation, so the order of the calls matters throughout.
 */
#include "content/ui/SessionRewardBuilder.hpp"

#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/rewards/SessionRewardController.hpp"

namespace content {

namespace {

using W = HudWidgets;

constexpr glm::vec4 kGiftRed{0.90f, 0.22f, 0.26f, 1.0f};
constexpr glm::vec4 kGiftRedDark{0.74f, 0.14f, 0.20f, 1.0f};
constexpr glm::vec4 kRibbon{1.0f, 0.82f, 0.18f, 1.0f};
constexpr glm::vec4 kGlow{1.0f, 0.90f, 0.35f, 0.85f};
constexpr glm::vec4 kShadow{0.0f, 0.0f, 0.0f, 0.28f};
// Tints the claim button's white face while it is disabled.
constexpr glm::vec4 kNotReady{0.50f, 0.54f, 0.62f, 1.0f};
// Three cards 330 apart, their highlight included, inside the panel's body.
constexpr glm::vec2 kCardSize{250.0f, 440.0f};
// How far the gold backing reaches past the card on each side: a card 250 wide becomes 266, which
// at 330 apart leaves 64 between neighbours. The outer edges lie at 463 from the middle, within
// half of the 1040 panel.
constexpr float kHighlight = 8.0f;

// Adds a plain coloured image that lets presses through to whatever is behind it. An outline of
// zero leaves the image's outline fields untouched.
eng::Image* Shape(eng::Engine& e, eng::Transform* parent, const char* name, glm::vec2 anchor,
                  glm::vec2 pos, glm::vec2 size, const glm::vec4& color, eng::ImageShape shape,
                  float radius = 0.0f, float outline = 5.0f) {
    eng::RectTransform* rect = W::Box(e, name, parent, anchor, pos, size);
    auto* image = rect->gameObject->AddComponent<eng::Image>();
    image->color = color;
    image->shape = shape;
    image->cornerRadius = radius;
    if (outline > 0.0f) {
        image->outlineColor = W::kOutline;
        image->outlineWidth = outline;
    }
    image->raycastTarget = false;
    return image;
}

// A gift box drawn from shapes, filling a square of the given size.
void GiftPicture(eng::Engine& e, eng::Transform* t, float size) {
    // The picture is laid out on a 100-unit square and scaled by u: at size 130, u is 1.3 and the
    // 72-wide body comes out 93.6 wide. Scale any new length by u too, or it will drift from the
    // rest at other sizes.
    const float u = size / 100.0f;
    const auto c = eng::ImageShape::RoundedRect;
    const glm::vec2 mid{0.5f, 0.5f};
    // The bows come first so that the lid, made later, covers their lower edge: they reach down to
    // 26 units and the lid's top is at 31.
    Shape(e, t, "BowLeft", mid, {-14.0f * u, 38.0f * u}, {30.0f * u, 24.0f * u}, kRibbon,
          eng::ImageShape::Circle, 0.0f, 3.0f * u);
    Shape(e, t, "BowRight", mid, {14.0f * u, 38.0f * u}, {30.0f * u, 24.0f * u}, kRibbon,
          eng::ImageShape::Circle, 0.0f, 3.0f * u);
    Shape(e, t, "Body", mid, {0.0f, -14.0f * u}, {72.0f * u, 56.0f * u}, kGiftRed, c, 8.0f * u,
          4.0f * u);
    Shape(e, t, "Lid", mid, {0.0f, 20.0f * u}, {86.0f * u, 22.0f * u}, kGiftRedDark, c, 6.0f * u,
          4.0f * u);
    // Made last to run over both body and lid, from -43 to 35 units, and without an outline so
    // that it does not look like a separate box.
    Shape(e, t, "Ribbon", mid, {0.0f, -4.0f * u}, {16.0f * u, 78.0f * u}, kRibbon, c, 3.0f * u,
          0.0f);
}

}  // namespace

// The press goes to the HUD manager, while the parts that change go to the popup. Everything
// inside the button ignores raycasts where it is a panel or shape, so the clear face behind takes
// the press.
void SessionRewardBuilder::BuildGiftBox(eng::Engine& e, eng::Transform* canvas,
                                        qf::GameUIManager* ui, qf::PopupSessionReward* popup) {
    eng::RectTransform* button =
        W::Box(e, "GiftBox", canvas, {1.0f, 1.0f}, {-30.0f, -180.0f}, {180.0f, 175.0f});
    auto* face = button->gameObject->AddComponent<eng::Image>();
    face->color = glm::vec4(0.0f);  // takes the press
    auto* press = button->gameObject->AddComponent<eng::Button>();
    press->onClick.AddListener([ui] { ui->OnClickSessionReward(); });
    eng::Transform* t = &button->gameObject->transform;

    eng::RectTransform* picture =
        W::Box(e, "Picture", t, {0.5f, 1.0f}, {0.0f, 0.0f}, {130.0f, 130.0f});
    GiftPicture(e, &picture->gameObject->transform, 130.0f);
    auto* anim = picture->gameObject->AddComponent<eng::Animator>();
    // The box starts in the calm state. The names "idle" and "ready" are the keys for switching
    // the animator, so a rename has to be made wherever a state is played.
    anim->AddState("idle", eng::ClipLibrary::Idle(0.02f, 2.0f));
    anim->AddState("ready", eng::ClipLibrary::Wiggle(14.0f, 1.0f, {0, 0, 1}, 0.45f));
    anim->SetDefaultState("idle");
    popup->imageGiftbox = picture->gameObject;
    popup->animGiftbox = anim;

    eng::RectTransform* clock =
        W::Box(e, "Countdown", t, {0.5f, 0.0f}, {0.0f, -8.0f}, {200.0f, 66.0f});
    W::Panel(clock, W::kPanel, 33.0f, 5.0f)->raycastTarget = false;
    popup->textTimeOnline = W::Label(e, &clock->gameObject->transform, "Text", "", 48.0f);

    // The positive offset pushes the badge 6 past the box's top right corner, so that it overhangs
    // the gift.
    eng::RectTransform* badge = W::Box(e, "New", t, {1.0f, 1.0f}, {6.0f, 6.0f}, {64.0f, 64.0f});
    Shape(e, &badge->gameObject->transform, "Disc", {0.5f, 0.5f}, {0, 0}, {64.0f, 64.0f},
          {0.92f, 0.18f, 0.20f, 1.0f}, eng::ImageShape::Circle);
    W::Label(e, &badge->gameObject->transform, "Text", "!", 48.0f);
    // Hidden at first, so the box shows no news until the badge is switched on.
    badge->gameObject->SetActive(false);
    popup->imageNew = badge->gameObject;
    popup->buttonGiftbox = button->gameObject;
}

namespace {

// A reward card; the popup sets its time, picture and sum.
eng::Prefab RowTemplate() {
    // The lambda builds a fresh card each time the prefab is instantiated. It captures nothing, so
    // it stays valid after this function returns.
    return eng::Prefab{
        "SessionReward", [](eng::Engine& e) {
            eng::RectTransform* card = eng::RectTransform::Create(e, "SessionReward");
            card->sizeDelta = kCardSize;
            auto* row = card->gameObject->AddComponent<qf::SessionRewardController>();
            eng::Transform* t = &card->gameObject->transform;

            // The negative inset makes this larger than the card, 266 by 456. The card's back is
            // made next and covers its middle, so only an 8-wide gold rim shows. Swapping the two
            // would hide the back.
            eng::RectTransform* current = W::Fill(e, "Current", t, -kHighlight);
            W::Panel(current, W::kGold, 48.0f, 0.0f)->raycastTarget = false;
            row->imageBGCurrent = current->gameObject;
            eng::RectTransform* back = W::Fill(e, "Back", t);
            W::Panel(back, W::kRow, 40.0f, 6.0f)->raycastTarget = false;

            eng::RectTransform* time =
                W::Box(e, "Time", t, {0.5f, 1.0f}, {0.0f, -14.0f}, {230.0f, 70.0f});
            row->textTime = W::CardLabel(e, &time->gameObject->transform, "Text", "", 48.0f);

            eng::RectTransform* icon =
                W::Box(e, "Icon", t, {0.5f, 1.0f}, {0.0f, -96.0f}, {180.0f, 170.0f});
            // Shadow, glow and picture hang under this one object, so hiding or moving it takes
            // all three along. They are made in that order so the glow lies over the shadow and
            // behind the picture.
            row->icon = icon->gameObject;
            eng::Transform* it = &icon->gameObject->transform;
            row->imageShadow = Shape(e, it, "Shadow", {0.5f, 0.0f}, {0.0f, 14.0f}, {120.0f, 22.0f},
                                     kShadow, eng::ImageShape::Circle, 0.0f, 0.0f)
                                   ->gameObject;
            eng::Image* glow = Shape(e, it, "Glow", {0.5f, 0.5f}, {0.0f, 6.0f}, {176.0f, 176.0f},
                                     kGlow, eng::ImageShape::Circle, 0.0f, 0.0f);
            auto* pulse = glow->gameObject->AddComponent<eng::Animator>();
            // The pulse is the glow's only state and its default, so switching the glow's object
            // on is enough to show it.
            pulse->AddState("glow", eng::ClipLibrary::Pulse(0.10f, 0.9f));
            pulse->SetDefaultState("glow");
            row->imageReadyEff = glow->gameObject;
            eng::RectTransform* picture =
                W::Box(e, "Picture", it, {0.5f, 0.5f}, {0.0f, 10.0f}, {120.0f, 120.0f});
            row->imageIconReady = W::Icon(picture, W::kIconUsd, W::kGold);

            eng::RectTransform* sum =
                W::Box(e, "Money", t, {0.5f, 0.0f}, {0.0f, 120.0f}, {230.0f, 70.0f});
            row->textMoneyReward =
                W::CardLabel(e, &sum->gameObject->transform, "Text", "", 56.0f, W::kInkGold);

            // Reaches from 18 to 114 above the card's bottom, which leaves 6 below the sum that
            // starts at 120. A taller button has to move the sum up.
            eng::RectTransform* claim =
                W::Box(e, "Claim", t, {0.5f, 0.0f}, {0.0f, 18.0f}, {214.0f, 96.0f});
            // A white face tinted bright green while claimable and a solid grey while not, so
            // the ready card stands out at a glance.
            row->buttonClaim =
                W::LabelButton(e, claim, W::kWhite, "Claim", 50.0f, [row] { row->OnClaim(); });
            row->buttonClaim->normalColor = W::kGreen;
            // Darkens the green by a fifth and keeps its alpha at 1, so a pressed button does not
            // turn see-through.
            row->buttonClaim->pressedColor = W::kGreen * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
            row->buttonClaim->disabledColor = kNotReady;
            // Relies on LabelButton naming its text child "Label". The result is used without a
            // check, so a rename there must be followed here.
            row->textClaim =
                claim->gameObject->transform.Find("Label")->gameObject->GetComponent<eng::Text>();
            row->textClaim->color = W::kWhite;
            row->textClaim->outlineWidth = 4.0f;

            // Made last so that it dims the whole card, button included. It does not take
            // raycasts, so it is no barrier to presses: the claim button's own state has to refuse
            // them.
            eng::RectTransform* claimed = W::Fill(e, "Claimed", t);
            W::Panel(claimed, glm::vec4(0.05f, 0.10f, 0.25f, 0.55f), 40.0f, 0.0f)->raycastTarget =
                false;
            eng::RectTransform* check = W::Box(e, "Check", &claimed->gameObject->transform,
                                               {0.5f, 0.5f}, {0.0f, 30.0f}, {150.0f, 150.0f});
            W::Icon(check, eng::Icon::kCheck, W::kGreen);
            // Off in the template, so each new card starts out unclaimed.
            claimed->gameObject->SetActive(false);
            row->imageClaimed = claimed->gameObject;
            return card->gameObject;
        }};
}

}  // namespace

// Made after the gift box so that it draws over it. The popup component is not created here;
// closing the frame goes through its OnClose.
void SessionRewardBuilder::BuildPopup(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui,
                                      qf::PopupSessionReward* popup) {
    FramePopupBuilder::Frame frame =
        FramePopupBuilder::Modal(e, canvas, "PopupSessionReward", "Play-time gifts", 1040.0f,
                                 880.0f, [popup] { popup->OnClose(); });
    eng::RectTransform* caption =
        W::Box(e, "Caption", frame.body, {0.5f, 1.0f}, {0.0f, 0.0f}, {900.0f, 70.0f});
    // Kept in the popup so that the wording can change when the countdown no longer applies.
    popup->textCountdownCaption = W::Label(e, &caption->gameObject->transform, "Text",
                                           "Play on to earn the next gift in", 44.0f);
    eng::RectTransform* time =
        W::Box(e, "Countdown", frame.body, {0.5f, 1.0f}, {0.0f, -76.0f}, {600.0f, 110.0f});
    W::Panel(time, W::kPanelLight, 40.0f, 5.0f)->raycastTarget = false;
    eng::RectTransform* clock = W::Box(e, "Clock", &time->gameObject->transform, {0.0f, 0.5f},
                                       {24.0f, 0.0f}, {76.0f, 76.0f});
    W::Icon(clock, W::kIconClock);
    popup->textSessionRewardTime =
        W::Label(e, &time->gameObject->transform, "Text", "", 72.0f, W::kWhite);

    // The cards stand at x = -330, 0 and 330 of this panel, 165 below its middle.
    eng::RectTransform* panel =
        W::Box(e, "Rewards", frame.body, {0.5f, 0.5f}, {0.0f, 60.0f}, {10.0f, 10.0f});
    // Only a point to hang the cards from: its 10 by 10 size does not matter, as the cards are
    // placed around its middle and spread far beyond it.
    popup->panelSessionReward = panel->gameObject;
    popup->rowTemplate = RowTemplate();
    // Money wears the HUD's "$" on every card, larger as the sum grows.
    popup->listRewardReady = {W::IconSprite(W::kIconUsd, 100.0f),
                              W::IconSprite(W::kIconUsd, 120.0f),
                              W::IconSprite(W::kIconUsd, 140.0f)};
    // The gift burst plays where a claimed card stands.
    if (ui->effGiftBlastUI) {
        // Under the same parent as the cards, the burst can be placed with a card's own position.
        // A HUD without the effect is left as it is.
        ui->effGiftBlastUI->gameObject->transform.SetParent(&panel->gameObject->transform, false);
    }
    ui->popupSessionReward = frame.root;
}

}  // namespace content

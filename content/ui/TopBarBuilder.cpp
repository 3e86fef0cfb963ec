/*
 * Builds the money counter and the level display at the top of the HUD and hands their live parts
 * to the GameUIManager. Labels, the bar image, the effects and the level-up button are stored in
 * its fields, and the button's press goes back to it. Two components get references of their own:
 * SalePriceFlight on the money panel and LevelUpPill on the button. Within each half the order
 * counts, since those components copy pointers that must already be set.
 */
#include "content/ui/TopBarBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/hud/LevelUpPill.hpp"
#include "game/sale/SalePriceFlight.hpp"

namespace content {

namespace {

using W = HudWidgets;

// Makes a burst at the middle of its parent that waits to be played: playOnEnable is off, so
// showing the HUD does not set it off. Unscaled time keeps it running at normal speed when game
// time is slowed or stopped.
eng::ParticleEffect* HudEffect(eng::Engine& e, eng::Transform* parent, const char* name,
                               const eng::ParticleSettings& look) {
    eng::RectTransform* rect = W::Box(e, name, parent, {0.5f, 0.5f}, {0, 0}, {10.0f, 10.0f});
    auto* effect = rect->gameObject->AddComponent<eng::ParticleEffect>(
        eng::ParticlePresets::Scaled(look, 90.0f));
    effect->layer = eng::ParticleEffect::kLayerHud;
    effect->playOnEnable = false;
    effect->useUnscaledTime = true;
    return effect;
}

// A sold ship's price: a big coin and the amount beside it, in gold with the HUD's outline.
eng::Prefab SalePrice() {
    // The prefab holds a function that builds a fresh copy from the engine it is given. The root
    // has no parent here, so whoever makes the copy has to place it.
    return eng::Prefab{
        "SalePrice", [](eng::Engine& e) {
            eng::RectTransform* root = eng::RectTransform::Create(e, "SalePrice");
            root->SetSize({560.0f, 190.0f});
            eng::Transform* t = &root->gameObject->transform;
            eng::RectTransform* coin =
                W::Box(e, "Coin", t, {0.5f, 0.5f}, {-170.0f, 0.0f}, {170.0f, 170.0f});
            auto* disc = coin->gameObject->AddComponent<eng::Image>();
            disc->shape = eng::ImageShape::Circle;
            disc->color = W::kGold;
            disc->outlineColor = W::kOutline;
            disc->outlineWidth = 8.0f;
            disc->raycastTarget = false;
            eng::RectTransform* mark = W::Box(e, "Mark", &coin->gameObject->transform, {0.5f, 0.5f},
                                              {0, 0}, {100.0f, 100.0f});
            W::Icon(mark, W::kIconUsd, {0.55f, 0.34f, 0.04f, 1.0f});
            eng::RectTransform* amount =
                W::Box(e, "Amount", t, {0.5f, 0.5f}, {95.0f, 0.0f}, {380.0f, 150.0f});
            // "+0" only holds the place until a real amount is written. Left alignment keeps the
            // start of the text beside the coin, so longer amounts grow away from it.
            eng::Text* label =
                W::Label(e, &amount->gameObject->transform, "Text", "+0", 112.0f, W::kGold);
            label->alignment = eng::TextAlign::MiddleLeft;
            label->outlineWidth = 8.0f;
            return root->gameObject;
        }};
}

void BuildMoney(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    eng::RectTransform* panel =
        W::Box(e, "Money", canvas, {0.5f, 1.0f}, {40.0f, -48.0f}, {600.0f, 124.0f});
    W::Panel(panel, W::kPanel, 62.0f, 6.0f)->raycastTarget = false;
    eng::Transform* t = &panel->gameObject->transform;

    // The offset of -60 from the left edge lets the coin hang out over the panel's side. Its
    // transform is kept because the sale price flight needs it below.
    eng::RectTransform* coin = W::Coin(e, t, {0.0f, 0.5f}, {-60.0f, 0.0f}, 150.0f);

    eng::RectTransform* amount =
        W::Box(e, "Amount", t, {0.0f, 0.5f}, {110.0f, 0.0f}, {470.0f, 110.0f});
    ui->textMoneyTotal = W::Label(e, &amount->gameObject->transform, "Text", "0", 84.0f);
    ui->textMoneyTotal->alignment = eng::TextAlign::MiddleCenter;

    // This has to come before the flight component, which copies the effMoneyUI pointer; set
    // later, its burst would miss the effect.
    ui->effMoneyUI = HudEffect(e, t, "MoneyBurst", eng::ParticlePresets::Coins(24));
    ui->effGiftBlastUI = HudEffect(e, t, "GiftBlast", eng::ParticlePresets::Confetti(60));

    auto* flight = panel->gameObject->AddComponent<qf::SalePriceFlight>();
    flight->pricePrefab = SalePrice();
    flight->canvas = canvas;
    // The counter given to the flight is the coin, not the number beside it, while counterPanel is
    // the whole panel around both.
    flight->counter = &coin->gameObject->transform;
    flight->counterPanel = t;
    flight->burst = ui->effMoneyUI;
}

// Builds the panel with star, label and bar, then the button as a separate child of the canvas, so
// either can be shown without the other. ui->state must be ready by now, because the pill takes it
// when it is created.
void BuildLevel(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    eng::RectTransform* panel =
        W::Box(e, "LevelPanel", canvas, {0.0f, 1.0f}, {30.0f, -200.0f}, {470.0f, 130.0f});
    W::Panel(panel, W::kPanel, 40.0f, 6.0f)->raycastTarget = false;
    eng::Transform* t = &panel->gameObject->transform;

    eng::RectTransform* star = W::Box(e, "Star", t, {0.0f, 0.5f}, {14.0f, 0.0f}, {96.0f, 96.0f});
    W::Icon(star, W::kIconStar, W::kGold);
    eng::RectTransform* label =
        W::Box(e, "Level", t, {0.0f, 1.0f}, {125.0f, -8.0f}, {320.0f, 62.0f});
    ui->textLevel = W::Label(e, &label->gameObject->transform, "Text", "Level 1", 52.0f);
    ui->textLevel->alignment = eng::TextAlign::MiddleLeft;

    eng::RectTransform* bar = W::Box(e, "Bar", t, {0.0f, 0.0f}, {125.0f, 18.0f}, {320.0f, 40.0f});
    W::Panel(bar, {0.08f, 0.16f, 0.40f, 1.0f}, 20.0f, 4.0f)->raycastTarget = false;
    eng::RectTransform* fill = W::Fill(e, "Fill", &bar->gameObject->transform, 5.0f);
    ui->imageLevelBar = W::Panel(fill, W::kGreen, 15.0f, 0.0f);
    // The bar grows from the left by its fill amount, from 0 for empty to 1 for full, so its
    // rectangle never has to be resized. It starts empty.
    ui->imageLevelBar->fillMethod = eng::FillMethod::Horizontal;
    ui->imageLevelBar->fillOrigin = eng::FillOrigin::Left;
    ui->imageLevelBar->SetFillAmount(0.0f);
    ui->imageLevelBar->raycastTarget = false;

    // The button says what a tap does and what it pays: "Level up!" over the reward.
    eng::RectTransform* button =
        W::Box(e, "LevelUp", canvas, {0.0f, 1.0f}, {520.0f, -200.0f}, {300.0f, 130.0f});
    W::Button(
        button, W::kOrange, [ui] { ui->OnClickLevelUp(); }, 40.0f);
    eng::Transform* b = &button->gameObject->transform;
    eng::RectTransform* text =
        W::Box(e, "Caption", b, {0.5f, 1.0f}, {0.0f, -4.0f}, {280.0f, 62.0f});
    W::Label(e, &text->gameObject->transform, "Text", "Level up!", 46.0f);
    eng::RectTransform* coin = W::Box(e, "Coin", b, {0.0f, 0.0f}, {34.0f, 10.0f}, {52.0f, 52.0f});
    auto* disc = coin->gameObject->AddComponent<eng::Image>();
    disc->shape = eng::ImageShape::Circle;
    disc->color = W::kGold;
    disc->outlineColor = W::kOutline;
    disc->outlineWidth = 4.0f;
    disc->raycastTarget = false;
    W::Icon(W::Box(e, "Mark", &coin->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {32.0f, 32.0f}),
            W::kIconUsd, W::kOutline);
    // The reward is 196 wide and 14 from the right of a 300 wide button, so it starts at 90, just
    // past the coin, which ends at 34 + 52 = 86.
    eng::RectTransform* reward =
        W::Box(e, "Reward", b, {1.0f, 0.0f}, {-14.0f, 6.0f}, {196.0f, 60.0f});
    auto* pill = button->gameObject->AddComponent<qf::LevelUpPill>(ui->state);
    pill->textReward = W::Label(e, &reward->gameObject->transform, "Text", "", 46.0f);
    pill->textReward->alignment = eng::TextAlign::MiddleLeft;
    // The pill works on the same image that the HUD manager holds, with one colour for the
    // ordinary bar and one for the ready bar. The bar must therefore be built before this point.
    pill->imageBar = ui->imageLevelBar;
    pill->barColor = W::kGreen;
    pill->barReadyColor = W::kGold;
    // The button starts hidden, and the manager keeps the object itself so that it can be switched
    // on later.
    button->gameObject->SetActive(false);
    ui->buttonLevelUp = button->gameObject;
}

}  // namespace

// Both halves write into ui without checking it, so it must not be null.
void TopBarBuilder::Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui) {
    BuildMoney(engine, canvas, ui);
    BuildLevel(engine, canvas, ui);
}

}  // namespace content

#include "content/ui/UpgradeRowTemplate.hpp"

#include "content/ui/HudWidgets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/upgrades/UpgradeController.hpp"

namespace content {

namespace {

using W = HudWidgets;

// The text column, between the badge and the buy button.
constexpr float kTextLeft = 175.0f;
constexpr float kTextWidth = 420.0f;
// The longest name ("Test speed") and, right of it, a level up to three digits.
constexpr float kTitleWidth = 280.0f;

void BuildProgress(eng::Engine& e, eng::Transform* row, qf::UpgradeController* c) {
    eng::RectTransform* bar =
        W::Box(e, "Progress", row, {0.0f, 0.5f}, {kTextLeft, -66.0f}, {kTextWidth, 24.0f});
    W::Panel(bar, {0.10f, 0.20f, 0.45f, 1.0f}, 12.0f, 4.0f)->raycastTarget = false;
    eng::RectTransform* fill = W::Fill(e, "Fill", &bar->gameObject->transform, 4.0f);
    auto* image = W::Panel(fill, W::kGold, 8.0f, 0.0f);
    image->fillMethod = eng::FillMethod::Horizontal;
    image->fillOrigin = eng::FillOrigin::Left;
    image->SetFillAmount(0.0f);
    image->raycastTarget = false;
    c->progressObject = bar->gameObject;
    c->progressBar = image;
    bar->gameObject->SetActive(false);
}

// The buy area: the button face with its arrow and the grey cover, and over them the count and
// the price. The texts and the cover sit beside the button, not in it, so a row at its last level
// still shows its greyed price when the button is hidden.
void BuildBuyButton(eng::Engine& e, eng::Transform* row, qf::UpgradeController* c) {
    eng::RectTransform* area =
        W::Box(e, "Buy", row, {1.0f, 0.5f}, {-22.0f, 0.0f}, {340.0f, 140.0f});
    eng::Transform* t = &area->gameObject->transform;
    c->buttonArea = area->gameObject;

    eng::RectTransform* face = W::Fill(e, "Button", t);
    c->buttonUpgrade = W::Button(
        face, W::kGreen, [c] { c->OnClickUpgrade(); }, 34.0f);
    eng::RectTransform* up =
        W::Box(e, "Up", &face->gameObject->transform, {0.0f, 0.5f}, {14.0f, 0.0f}, {56.0f, 56.0f});
    W::Icon(up, W::kIconArrowUp);
    c->imageUp = up->gameObject;
    // The face of a button that cannot buy: solid under the texts (over them a grey cover left
    // the price at 1.3:1), which stay readable on it and say why.
    eng::RectTransform* disabled = W::Fill(e, "Disabled", t);
    W::Panel(disabled, W::kSlate, 34.0f, 5.0f)->raycastTarget = false;
    disabled->gameObject->SetActive(false);
    c->imageDisabled = disabled->gameObject;

    eng::RectTransform* count =
        W::Box(e, "Count", t, {0.5f, 1.0f}, {24.0f, -6.0f}, {260.0f, 56.0f});
    c->textNumUpgrade = W::Label(e, &count->gameObject->transform, "Text", "x1 lvl", 46.0f);
    eng::RectTransform* reason =
        W::Box(e, "Reason", t, {0.5f, 1.0f}, {0.0f, -6.0f}, {320.0f, 56.0f});
    c->textReason = W::Label(e, &reason->gameObject->transform, "Text", "", 46.0f);
    c->textReason->gameObject->SetActive(false);

    W::Coin(e, t, {0.5f, 0.0f}, {-64.0f, 14.0f}, 52.0f);
    eng::RectTransform* cost = W::Box(e, "Cost", t, {0.5f, 0.0f}, {64.0f, 10.0f}, {200.0f, 64.0f});
    c->textCost = W::Label(e, &cost->gameObject->transform, "Text", "0", 52.0f);
    c->textCost->alignment = eng::TextAlign::MiddleLeft;
}

eng::GameObject* BuildRow(eng::Engine& e) {
    eng::RectTransform* root = eng::RectTransform::Create(e, "UpgradeItem");
    root->sizeDelta = {UpgradeRowTemplate::kWidth, UpgradeRowTemplate::kHeight};
    W::Panel(root, W::kPanelLight, 30.0f, 5.0f);
    auto* c = root->gameObject->AddComponent<qf::UpgradeController>();
    eng::Transform* row = &root->gameObject->transform;

    eng::RectTransform* badge =
        W::Box(e, "Badge", row, {0.0f, 0.5f}, {22.0f, 0.0f}, {132.0f, 132.0f});
    auto* circle = badge->gameObject->AddComponent<eng::Image>();
    circle->shape = eng::ImageShape::Circle;
    circle->color = W::kBlue;
    circle->outlineColor = W::kOutline;
    circle->outlineWidth = 5.0f;
    circle->raycastTarget = false;
    eng::RectTransform* icon =
        W::Box(e, "Icon", &badge->gameObject->transform, {0.5f, 0.5f}, {0, 0}, {84.0f, 84.0f});
    c->icon = W::Icon(icon, W::kIconArrowUp);

    // The name and level share the first line; under them what buying gives, and for the
    // workers the way to the next one.
    eng::RectTransform* title =
        W::Box(e, "Title", row, {0.0f, 0.5f}, {kTextLeft, 40.0f}, {kTitleWidth, 66.0f});
    c->textTitle = W::Label(e, &title->gameObject->transform, "Text", "", 56.0f);
    c->textTitle->alignment = eng::TextAlign::MiddleLeft;
    eng::RectTransform* level =
        W::Box(e, "Level", row, {0.0f, 0.5f}, {kTextLeft + kTitleWidth + 4.0f, 40.0f},
               {kTextWidth - kTitleWidth - 6.0f, 66.0f});
    c->textLevel = W::Label(e, &level->gameObject->transform, "Text", "Lv 1", 44.0f);
    c->textLevel->alignment = eng::TextAlign::MiddleRight;
    eng::RectTransform* effect =
        W::Box(e, "Effect", row, {0.0f, 0.5f}, {kTextLeft, -22.0f}, {kTextWidth, 56.0f});
    c->textEffect = W::Label(e, &effect->gameObject->transform, "Text", "", 44.0f, W::kGold);
    c->textEffect->alignment = eng::TextAlign::MiddleLeft;

    BuildProgress(e, row, c);
    BuildBuyButton(e, row, c);
    return root->gameObject;
}

}  // namespace

// Nothing is built here: the prefab carries the function, and a row comes into being when that
// function is called.
eng::Prefab UpgradeRowTemplate::Make() {
    return eng::Prefab{"UpgradeItem", BuildRow};
}

}  // namespace content

#include "content/ui/UpgradePopupBuilder.hpp"

#include "content/ui/BottomMenuBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/ui/UpgradeRowTemplate.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ShiftToFit.hpp"
#include "engine/ui/Text.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/UpgradeController.hpp"

#include <fmt/format.h>

namespace content {

namespace {

using W = HudWidgets;

// Room above the rows' holder for the title, the zone steps and the toggle: the rows stand a
// little down their holder, so the first row starts right under the toggle.
constexpr float kHeaderHeight = 180.0f;
// The locked zone's unlock area starts under the title row.
constexpr float kUnlockTop = 150.0f;
// Centre of the zone steps from the panel's middle.
constexpr float kStepX = 350.0f;
// Where the open panel's bottom edge stands: just above the bottom menu.
constexpr float kOpenY = BottomMenuBuilder::kHeight + 10.0f;

// The title reaches 280 to either side of the middle. The steps, 120 wide and centred at 350,
// cover 290 to 410, which leaves a gap of 10 to the title and 110 to the panel's edge at 520.
void BuildHeader(eng::Engine& e, eng::Transform* panel, qf::PopupUpgrade* popup) {
    eng::RectTransform* title =
        W::Box(e, "Zone", panel, {0.5f, 1.0f}, {0.0f, -28.0f}, {560.0f, 110.0f});
    popup->textZone = W::Label(e, &title->gameObject->transform, "Text", "Workshop 1", 76.0f);

    // The steps stand clear of the title and of the close button on the corner.
    eng::RectTransform* previous =
        W::Box(e, "Previous", panel, {0.5f, 1.0f}, {-kStepX, -28.0f}, {120.0f, 110.0f});
    W::LabelButton(e, previous, W::kBlue, "<", 80.0f, [popup] { popup->OnClickPreviousZone(); });
    eng::RectTransform* next =
        W::Box(e, "Next", panel, {0.5f, 1.0f}, {kStepX, -28.0f}, {120.0f, 110.0f});
    W::LabelButton(e, next, W::kBlue, ">", 80.0f, [popup] { popup->OnClickNextZone(); });
    W::CloseButton(e, panel, [popup] { popup->OnClose(); });

    eng::RectTransform* toggle =
        W::Box(e, "Toggle", panel, {1.0f, 1.0f}, {-40.0f, -160.0f}, {220.0f, 90.0f});
    W::Button(
        toggle, W::kOrange, [popup] { popup->OnClickNumUpgrade(); }, 45.0f);
    popup->textUpgrade = W::Label(e, &toggle->gameObject->transform, "Text", "x1", 58.0f);
    // The caption stands 240 left of the toggle and both are 220 wide, so 20 stays free between
    // them. It is plain text and not part of the button.
    eng::RectTransform* buy =
        W::Box(e, "BuyCaption", panel, {1.0f, 1.0f}, {-280.0f, -160.0f}, {220.0f, 90.0f});
    W::Label(e, &buy->gameObject->transform, "Text", "Buy", 52.0f);
}

void BuildUnlock(eng::Engine& e, eng::Transform* panel, qf::PopupUpgrade* popup) {
    eng::RectTransform* bg = W::Fill(e, "UnlockBackground", panel);
    bg->Stretch(30.0f, 30.0f, 30.0f, kUnlockTop);
    W::Panel(bg, W::kPanelLight, 36.0f, 5.0f)->raycastTarget = false;
    popup->bgUnlock = bg->gameObject;

    eng::RectTransform* area = W::Fill(e, "Unlock", panel);
    area->Stretch(30.0f, 30.0f, 30.0f, kUnlockTop);
    eng::Transform* t = &area->gameObject->transform;
    eng::RectTransform* lock = W::Box(e, "Lock", t, {0.5f, 1.0f}, {0.0f, -40.0f}, {180.0f, 180.0f});
    W::Icon(lock, W::kIconLock, W::kGold);
    eng::RectTransform* title = W::Box(e, "Title", t, {0.5f, 0.5f}, {0.0f, 70.0f}, {900.0f, 90.0f});
    popup->textUnlockZone =
        W::Label(e, &title->gameObject->transform, "Text", "Unlock The Workshop No 2", 54.0f);

    eng::RectTransform* cost =
        W::Box(e, "Cost", t, {0.5f, 0.5f}, {40.0f, -50.0f}, {480.0f, 120.0f});
    popup->textUnlockCost = W::Label(e, &cost->gameObject->transform, "Text", "0", 100.0f);
    W::Coin(e, t, {0.5f, 0.5f}, {-260.0f, -50.0f}, 100.0f);

    eng::RectTransform* button =
        W::Box(e, "UnlockButton", t, {0.5f, 0.0f}, {0.0f, 40.0f}, {460.0f, 150.0f});
    popup->buttonUnlock =
        W::LabelButton(e, button, W::kGreen, "Unlock", 72.0f, [popup] { popup->OnClickUnlock(); });
    // The locked face says what is missing, readable on its solid slate.
    eng::RectTransform* closed = W::Fill(e, "ImageLock", &button->gameObject->transform);
    W::Panel(closed, W::kSlate, 36.0f, 5.0f)->raycastTarget = false;
    eng::RectTransform* glyph = W::Box(e, "Glyph", &closed->gameObject->transform, {0.0f, 0.5f},
                                       {30.0f, 0.0f}, {70.0f, 70.0f});
    W::Icon(glyph, W::kIconLock);
    eng::RectTransform* need = W::Box(e, "Need", &closed->gameObject->transform, {1.0f, 0.5f},
                                      {-20.0f, 0.0f}, {320.0f, 110.0f});
    popup->textUnlockNeed = W::Label(e, &need->gameObject->transform, "Text", "", 56.0f);
    popup->imageLock = closed->gameObject;
    popup->panelUnlock = area->gameObject;
}

// Names count from 1 and slots from 0, so ZoneRows1 is slot 0. The panels share one place and
// start hidden, so that their rows do not show on top of one another.
void BuildZonePanels(eng::Engine& e, eng::Transform* panel, qf::PopupUpgrade* popup) {
    for (int j = 0; j < qf::GameUIManager::kZones; ++j) {
        eng::RectTransform* rows = W::Fill(e, fmt::format("ZoneRows{}", j + 1), panel);
        rows->Stretch(0.0f, 20.0f, 0.0f, kHeaderHeight);
        rows->gameObject->SetActive(false);
        popup->listUpgradePanel[static_cast<size_t>(j)] = rows->gameObject;
    }
}

void BuildEffects(eng::Engine& e, eng::Transform* panel, qf::GameUIManager* ui) {
    for (int j = 0; j < qf::GameUIManager::kZones; ++j) {
        eng::RectTransform* spot = W::Box(e, fmt::format("UpgradeEffect{}", j + 1), panel,
                                          {0.5f, 1.0f}, {0.0f, -80.0f}, {10.0f, 10.0f});
        auto* effect = spot->gameObject->AddComponent<eng::ParticleEffect>(
            eng::ParticlePresets::Scaled(eng::ParticlePresets::Sparks(24), 90.0f));
        effect->layer = eng::ParticleEffect::kLayerHud;
        // Opening the popup enables these objects, and with play-on-enable left on, the sparks of
        // all zones would go off at that moment.
        effect->playOnEnable = false;
        // Unscaled time keeps the sparks moving while game time is slowed or stopped.
        effect->useUnscaledTime = true;
        ui->listUpgradeEffects[static_cast<size_t>(j)] = effect;
    }
}

}  // namespace

void UpgradePopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui,
                                qf::PopupUpgrade* popup) {
    eng::RectTransform* root = W::Fill(e, "PopupUpgrade", canvas);
    eng::Transform* r = &root->gameObject->transform;
    // On a screen too short for it over the bottom menu, the panel comes down over the menu. The
    // close button's centre overhangs the corner, so half of the button stands above that too.
    auto* shift = root->gameObject->AddComponent<eng::ShiftToFit>();
    shift->height = kOpenY + kPanelHeight + W::kCloseOverhang.y + W::kCloseSize * 0.5f + 16.0f;
    shift->maxShift = kOpenY - 10.0f;

    // Closed, the panel waits its slide below its open place.
    eng::RectTransform* panel =
        W::Box(e, "PanelUpgrade", r, {0.5f, 0.0f}, {0.0f, kOpenY - qf::PopupUpgrade::kSlide},
               {1040.0f, kPanelHeight});
    W::Panel(panel, W::kPanel, 48.0f, 7.0f);
    eng::Transform* p = &panel->gameObject->transform;
    popup->panelUpgrade = panel->gameObject;

    BuildHeader(e, p, popup);
    BuildZonePanels(e, p, popup);
    BuildUnlock(e, p, popup);
    BuildEffects(e, p, ui);

    eng::RectTransform* mask = W::Fill(e, "Mask", r);
    mask->gameObject->AddComponent<eng::Image>()->color = glm::vec4(0.0f);
    mask->gameObject->SetActive(false);
    popup->mask = mask->gameObject;

    root->gameObject->SetActive(false);
    ui->popupUpgrade = root->gameObject;
    ui->upgradeItemTemplate = UpgradeRowTemplate::Make();
    ui->listSpriteIcon = {W::IconSprite(W::kIconUsd, 84.0f), W::IconSprite(W::kIconBolt, 84.0f),
                          W::IconSprite(W::kIconUsers, 84.0f)};
}

}  // namespace content

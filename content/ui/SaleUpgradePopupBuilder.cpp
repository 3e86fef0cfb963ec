/*
 * Builds the sliding sale yard panel and ties it to the SaleManager's upgrade list, the
 * PopupSaleUpgrade handlers and the GameUIManager. The widgets go straight into the manager's own
 * list, so no copy has to be kept in step. The buy amount is shared with the zone upgrade popup:
 * the toggle here presses that popup's counter, and its count callback refreshes the sale yard.
 * PopupHandlers and the zone popup must exist before Build runs, or those links and the sibling
 * order are left out.
 */
#include "content/ui/SaleUpgradePopupBuilder.hpp"

#include "content/ui/BottomMenuBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/ui/UpgradeRowTemplate.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/StartOrder.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/ui/PopupBack.hpp"
#include "game/upgrades/PopupUpgrade.hpp"

namespace content {

namespace {

using W = HudWidgets;

// Where the open panel's bottom edge stands: just above the bottom menu.
constexpr float kOpenY = BottomMenuBuilder::kHeight + 10.0f;

}  // namespace

void SaleUpgradePopupBuilder::Build(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui,
                                    qf::SaleManager* sale) {
    if (!sale || !canvas) {
        return;
    }
    qf::SaleUpgradeList& list = sale->upgrades;
    eng::Transform* handlers = canvas->Find("PopupHandlers");
    qf::PopupUpgrade* zonePopup =
        handlers ? handlers->gameObject->GetComponent<qf::PopupUpgrade>() : nullptr;
    // The weak reference lets this callback outlive the sale manager: once the manager is gone, a
    // change of count does nothing.
    if (zonePopup) {
        const eng::WeakRef<qf::SaleManager> saleRef(sale);
        zonePopup->onCountChanged = [saleRef] {
            if (qf::SaleManager* yard = saleRef.Get()) {
                yard->RefreshUI();
            }
        };
    }
    // Without the shared handlers object the popup component gets an object of its own. Either way
    // it stays off the panel's root, which is switched off at the end of Build.
    eng::GameObject* handlerObject =
        handlers ? handlers->gameObject : e.CreateGameObject("SalePopupHandlers", canvas);
    auto* popup = handlerObject->AddComponent<qf::PopupSaleUpgrade>();
    if (ui) {
        popup->hud = ui->HudRef();
    }
    popup->executionOrder = qf::StartOrder::kPopups;
    popup->saleManager = sale;

    eng::RectTransform* root = W::Fill(e, "PopupSaleUpgrade", canvas);
    eng::Transform* r = &root->gameObject->transform;
    // Closed, the panel waits its slide below its open place.
    eng::RectTransform* panel =
        W::Box(e, "PanelUpgradeSale", r, {0.5f, 0.0f},
               {0.0f, kOpenY - qf::PopupSaleUpgrade::kSlide}, {kPanelWidth, kPanelHeight});
    W::Panel(panel, W::kPanel, 48.0f, 7.0f);
    eng::Transform* p = &panel->gameObject->transform;
    list.panelUpgrade = panel->gameObject;

    eng::RectTransform* title =
        W::Box(e, "Title", p, {0.5f, 1.0f}, {-120.0f, -28.0f}, {600.0f, 110.0f});
    W::Label(e, &title->gameObject->transform, "Text", "Sale yard", 76.0f);
    eng::Button* close = W::CloseButton(e, p, [popup] { popup->OnClose(); });
    list.buttonClose = close ? close->gameObject : nullptr;
    if (list.buttonClose) {
        list.buttonClose->SetActive(false);
    }

    eng::RectTransform* toggle =
        W::Box(e, "Toggle", p, {1.0f, 1.0f}, {-150.0f, -40.0f}, {200.0f, 90.0f});
    // The zone popup is looked up at each press instead of being captured, so a press does nothing
    // while there is none.
    W::Button(
        toggle, W::kOrange,
        [] {
            if (qf::PopupUpgrade* zones = qf::PopupUpgrade::Instance()) {
                zones->OnClickNumUpgrade();
            }
        },
        45.0f);
    eng::Text* amount = W::Label(e, &toggle->gameObject->transform, "Text", "x1", 58.0f);
    if (zonePopup) {
        zonePopup->textUpgradeSale = amount;
    }

    eng::RectTransform* spot =
        W::Box(e, "UpgradeEffect", p, {0.5f, 1.0f}, {0.0f, -80.0f}, {10.0f, 10.0f});
    auto* effect = spot->gameObject->AddComponent<eng::ParticleEffect>(
        eng::ParticlePresets::Scaled(eng::ParticlePresets::Sparks(24), 90.0f));
    // With playOnEnable off, showing the panel does not set off the sparks. Unscaled time keeps
    // them moving while the game's time is slowed or stopped.
    effect->layer = eng::ParticleEffect::kLayerHud;
    effect->playOnEnable = false;
    effect->useUnscaledTime = true;
    list.effectUpgrade = effect;
    list.panelEffect = W::Fill(e, "PanelEffectSale", r)->gameObject;

    list.upgradeItemTemplate = UpgradeRowTemplate::Make();
    // Icons and titles pair up by index: 0 is the sale price with the dollar, 1 the test speed
    // with the clock. Keep both lists in the same order.
    list.listSpriteIcon = {W::IconSprite(W::kIconUsd, 84.0f), W::IconSprite(W::kIconClock, 84.0f)};
    list.listTitle = {"Sale price", "Test speed"};

    root->gameObject->SetActive(false);
    ui->popupSaleUpgrade = root->gameObject;
    root->gameObject->AddComponent<qf::PopupBack>()->onBack = [popup] { popup->OnClose(); };
    // Above the zone upgrade popup's place among the HUD's popups, below the notices after it.
    if (eng::Transform* zoneRoot = canvas->Find("PopupUpgrade")) {
        // The root was added to the canvas last, so moving it forward leaves the zone popup's
        // index as it was: with that popup at 7 this one takes 8, and the old 8 becomes 9.
        r->SetSiblingIndex(zoneRoot->GetSiblingIndex() + 1);
    }
}

}  // namespace content

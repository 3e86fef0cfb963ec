/*
 * Slides the sale-upgrade panel in and out and tracks its state with two flags. The popup's own
 * isOpen changes when a slide begins, the list's upgrades.isOpen when it ends. They differ while
 * the panel moves, which lets OnClose and the sale house ignore presses until it rests.
 */
#include "game/sale/PopupSaleUpgrade.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "game/core/YardHud.hpp"
#include "game/sale/SaleHouseController.hpp"
#include "game/sale/SaleManager.hpp"

namespace qf {

void PopupSaleUpgrade::Awake() {
    instance = eng::WeakRef<PopupSaleUpgrade>(this);
}

void PopupSaleUpgrade::Start() {
    instance = eng::WeakRef<PopupSaleUpgrade>(this);
}

void PopupSaleUpgrade::OnDestroy() {
    // Clears the shared instance only if it is still this popup, so a successor that has already
    // registered stays reachable.
    if (instance.Get() == this) {
        instance = {};
    }
}

void PopupSaleUpgrade::Open() {
    SaleManager* sale = saleManager.Get();
    YardHud* ui = hud.Get();
    if (!sale) {
        return;
    }
    isOpen = true;
    if (ui && ui->popupSaleUpgrade) {
        ui->popupSaleUpgrade->SetActive(true);
    }
    // Prices and buttons are brought up to date before the panel comes into view.
    sale->RefreshUI();
    std::shared_ptr<eng::Tween> slide;
    if (eng::GameObject* panel = sale->upgrades.panelUpgrade) {
        // The slide is relative to where the panel is now: from y = -1000 it goes to 0, and
        // closing takes it back. Opening or closing in mid-slide would leave it shifted for good,
        // so callers must check both flags first.
        slide = GetEngine().tweens.LocalMove(
            panel->transform, panel->transform.localPosition + glm::vec3(0, kSlide, 0),
            kSlideSeconds);
        slide->SetEase(eng::Ease::Linear);
    }
    if (sale->upgrades.buttonClose) {
        sale->upgrades.buttonClose->SetActive(true);
    }
    StartCoroutine(CoWaitOpen(std::move(slide)));
}

eng::Routine PopupSaleUpgrade::CoWaitOpen(std::shared_ptr<eng::Tween> slide) {
    co_await eng::WaitForTween(std::move(slide));
    if (SaleManager* sale = saleManager.Get()) {
        sale->upgrades.isOpen = true;
    }
}

void PopupSaleUpgrade::OnClose() {
    SaleManager* sale = saleManager.Get();
    // Still sliding in, or already sliding out.
    if (!sale || !sale->upgrades.isOpen || !isOpen) {
        return;
    }
    isOpen = false;
    std::shared_ptr<eng::Tween> slide;
    if (eng::GameObject* panel = sale->upgrades.panelUpgrade) {
        slide = GetEngine().tweens.LocalMove(
            panel->transform, panel->transform.localPosition - glm::vec3(0, kSlide, 0),
            kSlideSeconds);
        slide->SetEase(eng::Ease::Linear);
    }
    if (sale->upgrades.buttonClose) {
        sale->upgrades.buttonClose->SetActive(false);
    }
    if (SaleHouseController* house = SaleHouseController::Instance()) {
        // Returns the house from its tapped state to the inviting arrow as soon as the close
        // begins.
        house->Play("arrow");
    }
    StartCoroutine(CoWaitClose(std::move(slide)));
}

eng::Routine PopupSaleUpgrade::CoWaitClose(std::shared_ptr<eng::Tween> slide) {
    co_await eng::WaitForTween(std::move(slide));
    if (SaleManager* sale = saleManager.Get()) {
        sale->upgrades.isOpen = false;
    }
    YardHud* ui = hud.Get();
    // isOpen is read again after the wait: if Open was called during the slide-out, the popup
    // stays active.
    if (ui && ui->popupSaleUpgrade && !isOpen) {
        ui->popupSaleUpgrade->SetActive(false);
    }
}

}  // namespace qf

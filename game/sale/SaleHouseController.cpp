/*
 * Turns a short tap on the sale house into opening the upgrade popup, and plays the house's
 * animation states for itself and for the popup. The popup is looked up through its shared
 * instance, so a tap does nothing until that exists.
 */
#include "game/sale/SaleHouseController.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/core/DataManager.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/sale/SaleManager.hpp"

namespace qf {

void SaleHouseController::Play(const char* state) {
    // A state the animator lacks is skipped and the current one plays on.
    if (anim && anim->HasState(state)) {
        anim->Play(state);
    }
}

void SaleHouseController::Start() {
    instance = eng::WeakRef<SaleHouseController>(this);
}

void SaleHouseController::OnDestroy() {
    if (instance.Get() == this) {
        instance = {};
    }
}

void SaleHouseController::OnMouseUpAsButton() {
    const SaleManager* sale = saleManager.Get();
    const DataManager* data = sale ? sale->dataManager.Get() : nullptr;
    PopupSaleUpgrade* popup = PopupSaleUpgrade::Instance();
    // Both open flags must be clear: the popup's covers the slide-in, the list's the slide-out. A
    // tap during either would start a second relative slide from a half-way position.
    if (!data || !sale || !popup || data->state.numTutorialStep < LessonStep::Finished ||
        eng::UiTree::IsPointerOverUI(GetEngine()) || popup->isOpen || sale->upgrades.isOpen ||
        !ShortPress(kTapSeconds)) {
        return;
    }
    Play("selectnha2");
    popup->Open();
}

}  // namespace qf

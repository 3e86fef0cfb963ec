/*
 * Turns a tap on a workshop into the upgrade popup for its zone. OnMouseUpAsButton filters the
 * tap, then Open starts the popup's slide and shows the zone, and a coroutine marks the building
 * open once the slide ends. The popup later clears isOpen when it closes and sets isUnlock when
 * the zone is bought.
 */
#include "game/upgrades/OperatorController.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/YardHud.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/yard/WorkshopLook.hpp"

namespace qf {

int OperatorController::GlobalZone() const {
    const LoadingManager* loading = LoadingManager::Instance();
    // Gives a 0-based index across maps: on map 0 zone 1 is 0 and zone 3 is 2, and each further
    // map adds kZones.
    return (loading ? loading->currentMap : 0) * YardHud::kZones + zone - 1;
}

void OperatorController::OnEarningLvlUp() {
    if (WorkshopLook* look = gameObject->GetComponent<WorkshopLook>()) {
        look->Refresh();
    }
}

void OperatorController::Start() {
    const DataManager* data = dataManager.Get();
    const int g = GlobalZone();
    const bool saved = data && g >= 0 &&
                       g < static_cast<int>(data->state.listOperatorUnlock.size()) &&
                       data->state.listOperatorUnlock[g] == 1;
    // The first zone of a map needs no purchase; an index outside the saved list counts as locked.
    isUnlock = saved || zone == 1;
}

void OperatorController::OnMouseUpAsButton() {
    const DataManager* data = dataManager.Get();
    YardHud* ui = hud.Get();
    PopupUpgrade* popup = zonePopup.Get();
    // isOpenDone holds until the closing slide has ended, so a tap during either slide cannot move
    // the panel twice.
    if (!data || !ui || !popup || data->state.numTutorialStep < LessonStep::UpgradeLesson ||
        data->state.numTutorialStep == LessonStep::ForemanLesson ||
        eng::UiTree::IsPointerOverUI(GetEngine()) || popup->isOpenDone || isOpen ||
        !ShortPress(kTapSeconds)) {
        return;
    }
    Open();
}

void OperatorController::Open() {
    YardHud* ui = hud.Get();
    PopupUpgrade* popup = zonePopup.Get();
    if (!ui || !popup) {
        return;
    }
    if (anim && anim->HasState("selectnha2")) {
        anim->Play("selectnha2");
    }
    if (ui->popupUpgrade) {
        ui->popupUpgrade->SetActive(true);
    }
    auto slide = popup->SlideIn(kSlideSeconds);
    popup->ShowUpgradeZone(GlobalZone());
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would die with the temporary lambda at the end of this statement.
    StartCoroutine([](OperatorController* self, std::shared_ptr<eng::Tween> tween) -> eng::Routine {
        co_await eng::WaitForTween(std::move(tween));
        self->isOpen = true;
        if (self->onOpened) {
            self->onOpened();
        }
    }(this, std::move(slide)));
    if (onOpening) {
        onOpening();
    }
}

}  // namespace qf

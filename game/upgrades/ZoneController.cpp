/*
 * Shows a zone's ground as locked or unlocked and opens the upgrade popup on a short tap. Start
 * picks the look once from the saved unlock list; a tap reads that list again instead of isUnlock,
 * so it follows the current save. isOpen turns true after the popup's slide has ended.
 */
#include "game/upgrades/ZoneController.hpp"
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

namespace qf {

int ZoneController::GlobalZone() const {
    const LoadingManager* loading = LoadingManager::Instance();
    // The zone field counts from 1, the index from 0: with three zones per map, zone 1 of map 2
    // gives 2 * 3 + 1 - 1 = 6.
    return (loading ? loading->currentMap : 0) * YardHud::kZones + zone - 1;
}

void ZoneController::PlayLock(const char* state) {
    if (lockObject && lockObject->HasState(state)) {
        lockObject->Play(state);
    }
}

eng::GameObject* ZoneController::UnlockedLook() const {
    if (unlockedLook) {
        return unlockedLook;
    }
    return transform->ChildCount() >= 2 ? transform->GetChild(0)->gameObject : nullptr;
}

eng::GameObject* ZoneController::LockedLook() const {
    if (lockedLook) {
        return lockedLook;
    }
    return transform->ChildCount() >= 2 ? transform->GetChild(1)->gameObject : nullptr;
}

void ZoneController::Start() {
    const DataManager* data = dataManager.Get();
    const int g = GlobalZone();
    const bool saved = data && g >= 0 &&
                       g < static_cast<int>(data->state.listOperatorUnlock.size()) &&
                       data->state.listOperatorUnlock[g] == 1;
    // Zone 1 counts as unlocked even without save data.
    isUnlock = saved || zone == 1;
    if (eng::GameObject* open = UnlockedLook()) {
        open->SetActive(isUnlock);
    }
    if (eng::GameObject* closed = LockedLook()) {
        closed->SetActive(!isUnlock);
    }
}

void ZoneController::OnMouseUpAsButton() {
    const DataManager* data = dataManager.Get();
    YardHud* ui = hud.Get();
    PopupUpgrade* popup = zonePopup.Get();
    const int g = GlobalZone();
    if (!data || !ui || !popup || data->state.numTutorialStep < LessonStep::Finished ||
        eng::UiTree::IsPointerOverUI(GetEngine()) || g < 0 ||
        g >= static_cast<int>(data->state.listOperatorUnlock.size()) ||
        data->state.listOperatorUnlock[g] != 0 || popup->isOpenDone || isOpen ||
        !ShortPress(kTapSeconds)) {
        return;
    }
    if (ui->popupUpgrade) {
        ui->popupUpgrade->SetActive(true);
    }
    auto slide = popup->SlideIn(kSlideSeconds);
    popup->ShowUpgradeZone(g);
    // The object and tween are parameters, not captures: the coroutine's frame keeps parameters
    // across the wait, while captures would go with the temporary lambda at the end of this
    // statement.
    StartCoroutine([](ZoneController* self, std::shared_ptr<eng::Tween> tween) -> eng::Routine {
        co_await eng::WaitForTween(std::move(tween));
        self->isOpen = true;
    }(this, std::move(slide)));
}

}  // namespace qf

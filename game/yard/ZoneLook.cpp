/*
 * Decides from the saved unlock flags whether a zone is open, then shows one of its two looks and
 * hides the other. Refresh reads the flag and passes the result to SetUnlocked, which can also be
 * called directly.
 */
#include "game/yard/ZoneLook.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"

namespace qf {

void ZoneLook::Start() {
    Refresh();
}

void ZoneLook::Refresh() {
    const DataManager* data = DataManager::Instance();
    // Zone 0 is open even with no save data; other zones then stay locked.
    bool open = zone == 0;
    if (data && !data->state.listOperatorUnlock.empty()) {
        const LoadingManager* loading = LoadingManager::Instance();
        int g = (loading ? loading->currentMap : 0) * DataManager::kZonesPerMap + zone;
        open = open || data->state.listOperatorUnlock[static_cast<size_t>(g)] == 1;
    }
    SetUnlocked(open);
}

void ZoneLook::SetUnlocked(bool value) {
    unlocked = value;
    if (lockedLook) {
        lockedLook->SetActive(!value);
    }
    if (unlockedLook) {
        unlockedLook->SetActive(value);
    }
    if (!value && lockAnimator) {
        lockAnimator->Play("idle");
    }
}

}  // namespace qf

/*
 * Links one captain's place in the yard to the saved state: the current map and the work zone give
 * a slot, and the slot gives the hire flag and the captain's row in the economy table. From that
 * row come the speed and income boosts and the look on show. Start applies both for a captain
 * already hired, Update brings out the vacant look once the tutorial allows it, and a tap opens
 * the captain popup for this place.
 */
#include "game/crew/CaptainController.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/UiTree.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/yard/GameManager.hpp"

namespace qf {

namespace {

// Captains can be hired from the tutorial's captain lesson on.

}  // namespace

// Slots run map by map: zone 2 of map 1 is kCaptainSlotsPerMap + 2. Without a loading manager the
// map counts as 0.
int CaptainController::SlotIndex() const {
    const LoadingManager* loading = LoadingManager::Instance();
    return (loading ? loading->currentMap : 0) * DataManager::kCaptainSlotsPerMap + workZone;
}

bool CaptainController::IsHired() const {
    const DataManager* data = DataManager::Instance();
    const int s = SlotIndex();
    return data && s >= 0 && s < static_cast<int>(data->state.listHireCaptain.size()) &&
           data->state.listHireCaptain[static_cast<size_t>(s)] == 1;
}

// Does not test the hire flag itself, so Start asks IsHired first. A missing table or an index out
// of range returns early and leaves the boosts as they were.
void CaptainController::LoadCaptainData() {
    const DataManager* data = DataManager::Instance();
    const int s = SlotIndex();
    if (!data || !data->upgradeDatas || s < 0 ||
        s >= static_cast<int>(data->state.listCaptainID.size())) {
        return;
    }
    const auto& rows = data->upgradeDatas->Captain_Data;
    const int id = data->state.listCaptainID[static_cast<size_t>(s)];
    if (id < 0 || id >= static_cast<int>(rows.size())) {
        return;
    }
    const CaptainData& c = rows[static_cast<size_t>(id)];
    // The other boost is zeroed so that a replaced captain's bonus does not linger; a type 0 row
    // with boost 50 gives speed 0.5 and income 0.
    if (c.type == 0) {
        boostSpeed = c.boost / 100.0f;
        boostIncome = 0.0f;
    } else if (c.type == 1) {
        boostSpeed = 0.0f;
        boostIncome = c.boost / 100.0f;
    }
    if (GameManager* game = GameManager::Instance()) {
        game->UpgradeSpeedForZone(workZone);
    }
    // The sale captain's speed belongs to the test place: a running test is retimed at once.
    if (workZone == kSaleSlot) {
        if (onSaleSpeedChanged) {
            onSaleSpeedChanged();
        }
    }
}

void CaptainController::RefreshLook() {
    const bool hired = IsHired();
    Show(hiredObject, hired);
    const DataManager* data = DataManager::Instance();
    Show(unhiredObject, !hired && data && data->state.numTutorialStep >= LessonStep::ForemanLesson);
    if (!hired) {
        return;
    }
    // No look has index -1, so an id without a row hides them all.
    int type = -1;
    const int s = SlotIndex();
    if (data && data->upgradeDatas && s >= 0 &&
        s < static_cast<int>(data->state.listCaptainID.size())) {
        const auto& rows = data->upgradeDatas->Captain_Data;
        const int id = data->state.listCaptainID[static_cast<size_t>(s)];
        if (id >= 0 && id < static_cast<int>(rows.size())) {
            type = rows[static_cast<size_t>(id)].type;
        }
    }
    for (size_t t = 0; t < listTypeLooks.size(); ++t) {
        Show(listTypeLooks[t], static_cast<int>(t) == type);
    }
}

void CaptainController::Start() {
    if (IsHired()) {
        LoadCaptainData();
        if (anim && anim->HasState("work")) {
            anim->Play("work");
        }
    }
    RefreshLook();
}

void CaptainController::Update() {
    // The vacant look comes out when the tutorial reaches its captain lesson.
    if (unhiredObject && !unhiredObject->ActiveSelf() &&
        !(hiredObject && hiredObject->ActiveSelf())) {
        const DataManager* data = DataManager::Instance();
        if (data && data->state.numTutorialStep >= LessonStep::ForemanLesson && !IsHired()) {
            unhiredObject->SetActive(true);
        }
    }
    TimePress();
}

void CaptainController::OnMouseUpAsButton() {
    const DataManager* data = DataManager::Instance();
    PopupCaptain* popup = PopupCaptain::Instance();
    // The tap is dropped while the pointer is over the UI, so a press on a popup does not also
    // reach the captain behind it.
    if (!data || !popup || data->state.numTutorialStep < LessonStep::ForemanLesson ||
        eng::UiTree::IsPointerOverUI(GetEngine()) || isOpen || !ShortPress(kTapSeconds)) {
        return;
    }
    popup->Open(*this);
}

}  // namespace qf

/*
 * Runs the upgrade popup that a map's workshops share: it shows a zone's upgrade or unlock panel,
 * steps between zones, sells locked zones and slides away. Zones are numbered across all maps, and
 * ZoneOfMap turns such a number into an index for this map's lists. ShowUpgradeZone sets
 * currentZone and the popup's open flags, and OnClose hands over to CoWaitClose, which resets the
 * zones after the slide. OnClickUnlock pays at once and leaves the reveal to CoWaitUnlock.
 */
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

constexpr float kNoticeRise = 100.0f;
// Shared by the notice's rise and its fade, so both end together.
constexpr float kNoticeSeconds = 1.0f;

int CurrentMap() {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

// The toggle steps only once the tutorial has finished its upgrade lesson.
bool TutorialAllows(const DataManager* data) {
    return data && data->state.numTutorialStep >= LessonStep::ForemanLesson;
}

}  // namespace

void PopupUpgrade::Awake() {
    instance = eng::WeakRef<PopupUpgrade>(this);
    // Gives currentZone a zone of this map before the first ShowUpgradeZone.
    currentZone = FirstZone();
}

void PopupUpgrade::OnDestroy() {
    // A popup that has already been replaced must leave its successor's reference alone.
    if (instance.Get() == this) {
        instance = eng::WeakRef<PopupUpgrade>();
    }
}

int PopupUpgrade::FirstZone() {
    return CurrentMap() * YardHud::kZones;
}

// The result can lie outside the map's lists, so check it before indexing: with a first zone of 3,
// zone 4 gives 1 and zone 2 gives -1.
int PopupUpgrade::ZoneOfMap(int zone) {
    return zone - FirstZone();
}

double PopupUpgrade::UnlockPrice(int zone) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->upgradeDatas) {
        return 0.0;
    }
    // Rows are indexed by the zone's number across all maps, not by its place on this one.
    const auto& rows = data->upgradeDatas->Unlock_Data;
    return zone >= 0 && zone < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(zone)].cost
                                                             : 0.0;
}

int PopupUpgrade::ZoneCount() const {
    const int count = static_cast<int>(listOperators.size());
    // Before any building is listed, the count falls back to the HUD's fixed number of zones.
    return count > 0 ? count : YardHud::kZones;
}

// Null for a zone of another map or one with no entry in the list, so callers test the result.
OperatorController* PopupUpgrade::Operator(int zone) const {
    const int z = ZoneOfMap(zone);
    if (z < 0 || z >= static_cast<int>(listOperators.size())) {
        return nullptr;
    }
    return listOperators[static_cast<size_t>(z)];
}

ZoneController* PopupUpgrade::Zone(int zone) const {
    const int z = ZoneOfMap(zone);
    if (z < 0 || z >= static_cast<int>(listZone.size())) {
        return nullptr;
    }
    return listZone[static_cast<size_t>(z)];
}

std::shared_ptr<eng::Tween> PopupUpgrade::SlideIn(float seconds) {
    if (!panelUpgrade) {
        return nullptr;
    }
    // The move is relative to where the panel stands, so each slide in needs exactly one slide out
    // to bring it back. The tween is returned for the caller to wait on.
    auto tween = GetEngine().tweens.LocalMove(
        panelUpgrade->transform, panelUpgrade->transform.localPosition + glm::vec3(0, kSlide, 0),
        seconds);
    tween->SetEase(eng::Ease::Linear);
    return tween;
}

void PopupUpgrade::ShowToggle(bool shown) {
    if (textUpgrade && textUpgrade->transform->Parent()) {
        // Switches the label's parent, which takes the label and whatever else sits under it
        // along.
        textUpgrade->transform->Parent()->gameObject->SetActive(shown);
    }
}

bool PopupUpgrade::IsUnlocking(int zone) const {
    const int z = ZoneOfMap(zone);
    return z >= 0 && z < static_cast<int>(unlocking.size()) && unlocking[static_cast<size_t>(z)];
}

void PopupUpgrade::RefreshUnlockButton() {
    const YardHud* ui = hud.Get();
    if (!ui) {
        return;
    }
    const double price = UnlockPrice(currentZone);
    // Money equal to the price is enough. With a price of 500 and 320 in hand the button is off,
    // the lock shows and the text asks for the missing 180.
    const bool payable = ui->Money() >= price;
    if (buttonUnlock) {
        // Stays off while this zone's unlock is playing, however much money is left.
        buttonUnlock->interactable = payable && !IsUnlocking(currentZone);
    }
    Show(imageLock, !payable);
    if (textUnlockNeed && !payable) {
        textUnlockNeed->text = "Need " + UnitConverter::ConvertUp(price - ui->Money());
    }
}

void PopupUpgrade::ShowUpgradeZone(int zone) {
    const int z = ZoneOfMap(zone);
    currentZone = zone;
    // isOpen drops as soon as a close starts, isOpenDone only when its slide has ended. The first
    // stops a second close, the second stops the buildings from opening the popup too early.
    isOpen = true;
    isOpenDone = true;
    if (textZone) {
        textZone->text = fmt::format("Workshop {}", z + 1);
    }
    if (YardHud* ui = hud.Get()) {
        ui->ChangeCameraZonePos(z);
    }
    // Stepping between zones arrives here with the former zone's panel still up, so they are all
    // hidden before one is chosen.
    for (eng::GameObject* panel : listUpgradePanel) {
        Show(panel, false);
    }
    const OperatorController* building = Operator(zone);
    // A zone without a building is treated as locked. The building's flag is read rather than the
    // save, which already says bought while the unlock animation plays.
    if (building && building->isUnlock) {
        Show(listUpgradePanel[static_cast<size_t>(z)], true);
        Show(panelUnlock, false);
        Show(bgUnlock, false);
        ShowToggle(true);
    } else {
        Show(panelUnlock, true);
        Show(bgUnlock, true);
        if (textUnlockZone) {
            textUnlockZone->text = fmt::format("Unlock The Workshop No {}", z + 1);
        }
        if (textUnlockCost) {
            textUnlockCost->text = UnitConverter::ConvertDown(UnlockPrice(zone));
        }
        ShowToggle(false);
        RefreshUnlockButton();
    }
}

void PopupUpgrade::Update() {
    const YardHud* ui = hud.Get();
    if (ui && ui->popupUpgrade && ui->popupUpgrade->ActiveSelf()) {
        // Money can change while the popup is up, so the button, lock and missing amount are
        // worked out again each frame.
        RefreshUnlockButton();
    }
}

// Keeps the building's and the ground's flags equal; OnClose accepts either one as a sign that the
// zone is open.
void PopupUpgrade::SetZoneOpen(int zone, bool open) {
    if (OperatorController* building = Operator(zone)) {
        building->isOpen = open;
    }
    if (ZoneController* ground = Zone(zone)) {
        ground->isOpen = open;
    }
}

void PopupUpgrade::OnClose() {
    if (!TutorialAllows(dataManager.Get())) {
        return;
    }
    const OperatorController* building = Operator(currentZone);
    const ZoneController* ground = Zone(currentZone);
    if (!(building && building->isOpen) && !(ground && ground->isOpen)) {
        return;  // still sliding in
    }
    // A second close while the panel slides out would slide it a second time and leave it out
    // of place for every later opening.
    if (!isOpen) {
        return;
    }
    isOpen = false;
    std::shared_ptr<eng::Tween> slide;
    if (panelUpgrade) {
        // Takes back the kSlide that SlideIn added, so a full opening and closing leaves the panel
        // where it began.
        slide = GetEngine().tweens.LocalMove(
            panelUpgrade->transform,
            panelUpgrade->transform.localPosition - glm::vec3(0, kSlide, 0), kCloseSeconds);
        slide->SetEase(eng::Ease::Linear);
    }
    StartCoroutine(CoWaitClose(slide));
}

eng::Routine PopupUpgrade::CoWaitClose(std::shared_ptr<eng::Tween> slide) {
    YardHud* ui = hud.Get();
    if (ui && ui->cameraObject) {
        if (auto* camera = ui->cameraObject->GetComponent<eng::Camera>()) {
            // Runs for kCloseSeconds like the panel's slide, so the view is back at the yard's
            // zoom as the panel leaves.
            eng::UiTweens::OrthographicSize(GetEngine().tweens, *camera, ui->zoomYard,
                                            kCloseSeconds)
                ->SetEase(eng::Ease::Linear);
        }
    }
    if (OperatorController* building = Operator(currentZone); building && building->anim) {
        building->anim->Play("arrow");
    }
    co_await eng::WaitForTween(slide);
    // Every zone closes, not only the one shown last: stepping between zones during the
    // slide-in may have opened the first one after it was left.
    for (int z = 0; z < ZoneCount(); ++z) {
        SetZoneOpen(FirstZone() + z, false);
    }
    // Cleared only after the slide and the zones' flags, because from here on a building accepts a
    // tap again.
    isOpenDone = false;
    if (ui && ui->popupUpgrade) {
        ui->popupUpgrade->SetActive(false);
    }
}

void PopupUpgrade::OnClickNextZone() {
    if (!TutorialAllows(dataManager.Get())) {
        return;
    }
    SetZoneOpen(currentZone, false);
    const int z = ZoneOfMap(currentZone);
    // Wraps past the last zone: with three zones index 1 goes to 2, and 2 goes back to 0.
    const int next = FirstZone() + (z + 1 >= ZoneCount() ? 0 : z + 1);
    ShowUpgradeZone(next);
    // The panel is already up and no slide follows to mark the zone, so it is marked here;
    // otherwise OnClose would take it for still sliding in.
    SetZoneOpen(next, true);
}

void PopupUpgrade::OnClickPreviousZone() {
    if (!TutorialAllows(dataManager.Get())) {
        return;
    }
    SetZoneOpen(currentZone, false);
    const int z = ZoneOfMap(currentZone);
    // Wraps the other way: with three zones index 0 goes to 2.
    const int previous = FirstZone() + (z <= 0 ? ZoneCount() - 1 : z - 1);
    ShowUpgradeZone(previous);
    SetZoneOpen(previous, true);
}

void PopupUpgrade::OnClickNumUpgrade() {
    DataManager* data = dataManager.Get();
    // Also turns away a null DataManager, which the lines below rely on.
    if (!TutorialAllows(dataManager.Get())) {
        return;
    }
    // Cycles 1, 10, 50 and back to 1; a saved value outside these also returns to 1.
    data->state.numUpgrade = data->state.numUpgrade == 1    ? 10
                             : data->state.numUpgrade == 10 ? 50
                                                            : 1;
    const std::string label = fmt::format("x{}", data->state.numUpgrade);
    if (textUpgrade) {
        textUpgrade->text = label;
    }
    if (textUpgradeSale) {
        textUpgradeSale->text = label;
    }
    if (YardHud* ui = hud.Get()) {
        ui->RefreshUI();
    }
    // Told last, when the saved count, both labels and the HUD already hold the new value.
    if (onCountChanged) {
        onCountChanged();
    }
}

void PopupUpgrade::OnClickUnlock() {
    GetLog().Write("unlock");
    YardHud* ui = hud.Get();
    DataManager* data = dataManager.Get();
    const int zone = currentZone;
    const int z = ZoneOfMap(zone);
    // Two indexes are in use: z for the unlocking flags and zone for the saved list, and the range
    // of each is checked before it is used. A zone already bought or still being revealed is
    // refused, so it is paid for once.
    if (z < 0 || z >= YardHud::kZones || IsUnlocking(zone) || !ui || !data || zone < 0 ||
        zone >= static_cast<int>(data->state.listOperatorUnlock.size()) ||
        data->state.listOperatorUnlock[zone] != 0) {
        return;
    }
    const double price = UnlockPrice(zone);
    // The button's state dates from the last refresh, so the money is checked again at the press
    // itself.
    if (ui->Money() < price) {
        return;
    }
    // The price is taken and the zone recorded as bought at the press: money spent during the
    // unlock's animation cannot pay twice, and a save meanwhile keeps both changes or neither.
    ui->SpendMoney(price);
    data->state.listOperatorUnlock[zone] = 1;
    // Marks the gap between the purchase and the end of the reveal, when the save says bought but
    // the building is still locked.
    unlocking[static_cast<size_t>(z)] = true;
    StartCoroutine(CoWaitUnlock(zone));
}

// Plays the lock's opening, then swaps the locked look for the unlocked one, and only then makes
// the zone usable. The zone comes as a parameter because currentZone can change during the waits.
eng::Routine PopupUpgrade::CoWaitUnlock(int zone) {
    eng::Engine& engine = GetEngine();
    const int z = ZoneOfMap(zone);
    ZoneController* ground = Zone(zone);
    Show(mask, true);
    if (ground) {
        ground->isReadyUnlock = false;
        ground->PlayLock("unlock");
    }
    co_await eng::WaitForSeconds{kUnlockLockSeconds};

    Show(mask, false);
    eng::GameObject* locked = ground ? ground->LockedLook() : nullptr;
    eng::GameObject* unlocked = ground ? ground->UnlockedLook() : nullptr;
    if (locked && unlocked) {
        // Held weakly because the object may be gone by the time the tween completes.
        eng::WeakRef<eng::GameObject> lockedRef(locked);
        engine.tweens.LocalMove(locked->transform, {0.0f, -2.0f, 0.0f}, kUnlockSwapSeconds)
            ->SetEase(eng::Ease::Linear)
            .OnComplete([lockedRef] {
                if (eng::GameObject* o = lockedRef.Get()) {
                    o->SetActive(false);
                }
            });
        unlocked->SetActive(true);
        // Starts 3 units below its place and rises to it while the locked look sinks to -2, both
        // over kUnlockSwapSeconds.
        unlocked->transform.localPosition = {0.0f, -3.0f, 0.0f};
        engine.tweens.LocalMove(unlocked->transform, {0.0f, 0.0f, 0.0f}, kUnlockSwapSeconds)
            ->SetEase(eng::Ease::Linear);
    }
    co_await eng::WaitForSeconds{kUnlockSwapSeconds};

    if (GameManager* game = gameManager.Get()) {
        // Ship and workers are set up before the flags below declare the zone unlocked; both calls
        // take the index within the map.
        game->SetUpShip(z);
        game->SetUpWorkerForZone(z);
    }
    if (OperatorController* building = Operator(zone)) {
        building->isUnlock = true;
    }
    if (ground) {
        ground->isUnlock = true;
        if (MomentCamera* moments = MomentCamera::Instance()) {
            moments->OnZoneOpened(*ground->gameObject);
        }
    }
    unlocking[static_cast<size_t>(z)] = false;
    // If another zone is on show by now its panels are left alone, and ShowUpgradeZone picks the
    // right panel from isUnlock when the player returns.
    if (currentZone == zone) {
        Show(panelUnlock, false);
        Show(bgUnlock, false);
        Show(listUpgradePanel[static_cast<size_t>(z)], true);
        ShowToggle(true);
    }
    // Buying the map's last zone is what opens the map menu, whether or not the earlier ones are
    // bought.
    if (z == YardHud::kZones - 1) {
        UnlockMap();
    }
}

void PopupUpgrade::UnlockMap() {
    if (DataManager* data = dataManager.Get()) {
        // Recorded before the HUD is looked up, so the unlock counts even when there is no HUD to
        // announce it.
        data->state.isMenuMapUnlocked = 1;
    }
    YardHud* ui = hud.Get();
    if (!ui) {
        return;
    }
    Show(ui->buttonMapLock, false);
    if (eng::Text* notice = ui->textMapUnlocked) {
        eng::Engine& engine = GetEngine();
        notice->gameObject->SetActive(true);
        // Restores full opacity, since the fade below ends at alpha 0 and an earlier notice would
        // have left the text invisible.
        notice->color = glm::vec4(1.0f);
        eng::Transform& t = notice->gameObject->transform;
        engine.tweens.LocalMove(t, t.localPosition + glm::vec3(0, kNoticeRise, 0), kNoticeSeconds)
            ->SetEase(eng::Ease::Linear);
        eng::WeakRef<eng::GameObject> ref(notice->gameObject);
        eng::UiTweens::Color(engine.tweens, *notice, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f),
                             kNoticeSeconds)
            ->SetEase(eng::Ease::Linear)
            .OnComplete([ref] {
                if (eng::GameObject* o = ref.Get()) {
                    o->SetActive(false);
                }
            });
    }
    if (mMapUnlockItem) {
        mMapUnlockItem->SetActive(true);
        // This item has its own timer, separate from the rising notice above.
        Invoke("HideMapUnlockNitify", kMapNoticeSeconds, [this] { HideMapUnlockNitify(); });
    }
}

void PopupUpgrade::HideMapUnlockNitify() {
    Show(mMapUnlockItem, false);
}

}  // namespace qf

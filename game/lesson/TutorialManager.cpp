/*
 * Drives the lesson as a state machine whose progress lives in DataManager's saved state:
 * numTutorialStep picks the lesson, numStep1 counts the workers sent and numStep2 the upgrades
 * bought. Start rebuilds the screen from that state; afterwards button clicks and game events move
 * it on. A normal run goes from OnClickTutorial0 through two rounds of OnWorkerBack and
 * OnClickTutorial1 to the upgrade hints, then through the three captain steps to
 * OnClickTutorialCaptain. The handlers check the saved state or listPanelUsed where a late or
 * repeated event could otherwise advance the lesson twice.
 */
#include "game/lesson/TutorialManager.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/TextEffect.hpp"
#include "game/core/YardHud.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/lesson/TutorialPointer.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/upgrades/ZoneController.hpp"
#include "game/yard/GameManager.hpp"

namespace qf {

namespace {

constexpr int kLessonWorkers = 2;  // numStep1 that ends the workers' lesson
// The upgrade lesson's order, by numStep2: workers, speed, earning.
constexpr int kLessonKind[3] = {2, 1, 0};
// Where the hand points on the first workshop and on the foreman.
constexpr glm::vec3 kOnWorkshop{0.0f, 2.0f, 0.0f};
constexpr glm::vec3 kOnForeman{0.0f, 1.5f, 0.0f};
// The hand stands below and right of a HUD button it points at.
constexpr glm::vec3 kHandAtButton{150.0f, -40.0f, 0.0f};

}  // namespace

void TutorialManager::Awake() {
    instance = eng::WeakRef<TutorialManager>(this);
}

// The shared instance is cleared only if it still refers to this object, so destroying an old
// manager after a new one has run Awake leaves the new one reachable.
void TutorialManager::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<TutorialManager>();
    }
}

void TutorialManager::Start() {
    LoadTutorialStep();
}

DataManager* TutorialManager::Data() const {
    return DataManager::Instance();
}

// Without a DataManager the lesson counts as finished, so LoadTutorialStep then shows no lesson
// panel.
LessonStep TutorialManager::Step() const {
    const DataManager* data = Data();
    return data ? data->state.numTutorialStep : LessonStep::Finished;
}

// Everything is hidden first because the switch below only turns on what its step needs. The
// comparisons with LessonStep rely on the enum's order: a step inserted in the wrong place would
// change when the locks pause and when the booster panel shows.
void TutorialManager::LoadTutorialStep() {
    Show(effPointerCaptain, false);
    Show(effPointerHouse, false);
    Show(effPointerUI, false);
    Show(effHandPointer, false);
    Show(buttonFinish, false);
    Show(panelWatch, false);
    for (auto* list : {&listPanelTutorial, &listPanelTutorialUpgrade, &listPanelTutorialCaptain}) {
        for (eng::GameObject* panel : *list) {
            Show(panel, false);
        }
    }
    const LessonStep step = Step();
    Show(panelBooster, step >= LessonStep::Finished);
    if (step <= LessonStep::ForemanLesson) {
        PlayLocks("pause");
    }
    // Whatever the step, show again what it showed when the game was left: a lesson that
    // cannot be seen cannot be finished.
    switch (step) {
        case LessonStep::NotStarted:
            MoveCamera(0);
            ActivePanelTutorial(0);
            if (!listPanelTutorial.empty() && effHandPointer) {
                if (auto* pointer = effHandPointer->GetComponent<TutorialPointer>()) {
                    pointer->offset = {kHandAtButton.x, kHandAtButton.y};
                    eng::GameObject* panel = listPanelTutorial[0];
                    // The hand aims at the panel's child named "Button", so renaming that child in
                    // the scene leaves the hand without a target.
                    eng::Transform* button = panel ? panel->transform.Find("Button") : nullptr;
                    pointer->PointAtUi(
                        button ? button->gameObject->GetComponent<eng::RectTransform>() : nullptr);
                }
            }
            ShowHand(true);
            break;
        case LessonStep::FirstShip:
            // The yard staffs zone 0 again; the next worker back shows lesson panel 1.
            Show(panelWatch, true);
            break;
        // No workshop popup is open after loading, so the general hint 0 sends the player to the
        // workshop whatever numStep2 says. OnWorkshopOpened then picks the hint for the upgrade
        // that is due.
        case LessonStep::UpgradeLesson:
            ActivePanelTutorial(2);
            ActivePanelUpgrade(0);
            Show(effPointerHouse, true);
            MoveCamera(1);
            HandAt(firstWorkshop, handAtWorkshop);
            ShowHand(true);
            break;
        case LessonStep::ForemanLesson:
            ActivePanelTutorial(3);
            // An empty std::function throws when called, so the callback is tested before it is
            // used. Without it there is no hiring to wait for, and the finishing button shows at
            // once.
            if (!isForemanHired) {
                Show(buttonFinish, true);
                MoveCamera(2);
            } else if (isForemanHired()) {
                ActivePanelCaptain(2);
                Show(buttonFinish, true);
                MoveCamera(2);
            } else {
                if (showVacantForeman) {
                    showVacantForeman();
                }
                ActivePanelCaptain(0);
                Show(effPointerCaptain, true);
                HandAt(firstForeman, handAtForeman);
                // The hand appears only when the camera has arrived, through the callback of
                // MoveCamera.
                MoveCamera(2, [this] { ShowHand(true); });
            }
            break;
        default:
            break;
    }
}

// Shows one panel of the list and hides the others; an index that matches none, such as -1, hides
// them all. With fresh set, a panel going from hidden to shown gets its listPanelUsed flag
// cleared, so its button can act again. A panel already standing keeps its flag, so showing it
// twice does not allow a second click. Only the main lesson panels pass fresh, because the flags
// are indexed by that list.
void TutorialManager::ShowPanel(const std::vector<eng::GameObject*>& list, int index, bool fresh) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        eng::GameObject* panel = list[static_cast<size_t>(i)];
        if (!panel) {
            continue;
        }
        if (i != index) {
            panel->SetActive(false);
            continue;
        }
        // A panel still shrinking away from its last showing is shown afresh.
        const auto* effect = panel->GetComponent<TextEffect>();
        // Switching it off first also makes the ActiveSelf test below see a hidden panel, so its
        // button is armed again. This matters when a worker returns while panel 1 is still
        // leaving.
        if (effect && effect->IsDisappearing()) {
            panel->SetActive(false);
        }
        if (fresh && !panel->ActiveSelf() && i < static_cast<int>(listPanelUsed.size())) {
            listPanelUsed[static_cast<size_t>(i)] = false;
        }
        panel->SetActive(true);
    }
}

void TutorialManager::ActivePanelTutorial(int index) {
    ShowPanel(listPanelTutorial, index, true);
}

void TutorialManager::ActivePanelUpgrade(int index) {
    ShowPanel(listPanelTutorialUpgrade, index, false);
}

void TutorialManager::ActivePanelCaptain(int index) {
    ShowPanel(listPanelTutorialCaptain, index, false);
}

// With a TextEffect the panel can stay active while it shrinks, so its button may still be tapped.
// That is why the click handlers set listPanelUsed before they call this.
void TutorialManager::Dismiss(int index) {
    if (index < 0 || index >= static_cast<int>(listPanelTutorial.size())) {
        return;
    }
    eng::GameObject* panel = listPanelTutorial[static_cast<size_t>(index)];
    if (!panel) {
        return;
    }
    if (auto* effect = panel->GetComponent<TextEffect>()) {
        effect->OnDisappear();
    } else {
        panel->SetActive(false);
    }
}

void TutorialManager::ShowHand(bool on) {
    Show(effHandPointer, on);
}

void TutorialManager::HandAt(eng::GameObject* target, const glm::vec3& offset) {
    if (!effHandPointer) {
        return;
    }
    // The offset stays on the pointer until it is set again, so whoever aims the hand at something
    // new must set both the offset and the target.
    if (auto* pointer = effHandPointer->GetComponent<TutorialPointer>()) {
        pointer->offset = {offset.x, offset.y};
        pointer->PointAtWorld(target, target == firstForeman ? kOnForeman : kOnWorkshop);
    }
}

// Aims the UI arrow, which is a separate object from the hand. A null element clears its target
// and hides it, so callers may pass on a button that was not found.
void TutorialManager::PointUi(eng::RectTransform* element) {
    if (!effPointerUI) {
        return;
    }
    if (auto* pointer = effPointerUI->GetComponent<TutorialPointer>()) {
        pointer->PointAtUi(element);
    }
    Show(effPointerUI, element != nullptr);
}

void TutorialManager::OnClickTutorial0() {
    DataManager* data = Data();
    if (!data || data->state.numTutorialStep != LessonStep::NotStarted || listPanelUsed[0]) {
        return;
    }
    listPanelUsed[0] = true;
    data->state.numTutorialStep = LessonStep::FirstShip;
    Dismiss(0);
    if (GameManager* game = GameManager::Instance()) {
        game->SetUpShip(0);
        game->SetUpWorkerForZone(0);
    }
    ShowHand(false);
    Show(panelWatch, true);
}

// Panel 1 comes up for numStep1 0 and 1, once for each worker to send back. At 2 the workers'
// lesson is over and later returns are ignored, even while the upgrade lesson runs.
void TutorialManager::OnWorkerBack() {
    const DataManager* data = Data();
    if (!data || data->state.numTutorialStep > LessonStep::UpgradeLesson ||
        data->state.numStep1 > 1) {
        return;
    }
    Show(panelWatch, false);
    ActivePanelTutorial(1);
    if (effHandPointer && listPanelTutorial.size() > 1 && listPanelTutorial[1]) {
        if (auto* pointer = effHandPointer->GetComponent<TutorialPointer>()) {
            pointer->offset = {kHandAtButton.x, kHandAtButton.y};
            eng::Transform* button = listPanelTutorial[1]->transform.Find("Button");
            pointer->PointAtUi(button ? button->gameObject->GetComponent<eng::RectTransform>()
                                      : nullptr);
        }
    }
    ShowHand(true);
}

void TutorialManager::OnClickTutorial1() {
    DataManager* data = Data();
    if (!data || data->state.numTutorialStep > LessonStep::UpgradeLesson ||
        data->state.numStep1 >= kLessonWorkers || listPanelUsed[1]) {
        return;
    }
    listPanelUsed[1] = true;
    Dismiss(1);
    ShowHand(false);
    if (GameManager* game = GameManager::Instance()) {
        game->SetUpWorkerForZone(0);
    }
    // The first click takes numStep1 from 0 to 1 and shows the watch hint until the worker
    // returns. The second takes it to 2, which hides the hint and starts the upgrade lesson below.
    data->state.numStep1 += 1;
    Show(panelWatch, data->state.numStep1 < kLessonWorkers);
    if (data->state.numStep1 >= kLessonWorkers) {
        ActivePanelTutorial(2);
        ActivePanelUpgrade(0);
        Show(effPointerHouse, true);
        MoveCamera(1);
        data->state.numTutorialStep = LessonStep::UpgradeLesson;
        HandAt(firstWorkshop, handAtWorkshop);
        ShowHand(true);
    }
}

void TutorialManager::ShowUpgradeHintFor(int numStep2, bool popupOpen) {
    if (!popupOpen) {
        ActivePanelUpgrade(0);
        Show(effPointerHouse, true);
        Show(effPointerUI, false);
        return;
    }
    // Keeps numStep2 inside kLessonKind. Hint panel 0 is the general one, so the hints for
    // upgrades start at 1: numStep2 0 shows hint 1 and points at kind 2 (workers), while numStep2
    // 2 shows hint 3 and points at kind 0 (earning).
    if (numStep2 < 0 || numStep2 > 2) {
        return;
    }
    ActivePanelUpgrade(numStep2 + 1);
    Show(effPointerHouse, false);
    PointUi(upgradeButton ? upgradeButton(kLessonKind[numStep2]) : nullptr);
}

void TutorialManager::OnWorkshopOpened() {
    const DataManager* data = Data();
    if (!data || data->state.numTutorialStep != LessonStep::UpgradeLesson) {
        return;
    }
    ShowUpgradeHintFor(data->state.numStep2, true);
    ShowHand(false);
}

// Reads numStep2 as the count after the purchase, so it must be raised before this call. At 1 or 2
// the next hint shows; at 3 the foreman's lesson begins.
void TutorialManager::OnLessonUpgrade() {
    const DataManager* data = Data();
    if (!data) {
        return;
    }
    if (data->state.numStep2 >= 3) {
        ActiveTutorialCaptainStep1();
    } else {
        ShowUpgradeHintFor(data->state.numStep2, true);
    }
}

// Changes only what is on screen; the saved step is left as it is. OnClickTutorialCaptain acts
// only at ForemanLesson, so the step must have reached that value before the finishing button is
// tapped.
void TutorialManager::ActiveTutorialCaptainStep1() {
    Show(effPointerUI, false);
    ActivePanelUpgrade(-1);
    ActivePanelTutorial(3);
    Show(buttonFinish, false);
    // The upgrade popup is closed before the camera moves on to the foreman's view.
    if (PopupUpgrade* popup = PopupUpgrade::Instance(); popup && popup->isOpen) {
        popup->OnClose();
    }
    if (!isForemanHired) {
        // A yard without captains has no foreman to hire: the lesson ends with its button.
        Show(buttonFinish, true);
        MoveCamera(2);
        return;
    }
    if (showVacantForeman) {
        showVacantForeman();
    }
    HandAt(firstForeman, handAtForeman);
    MoveCamera(2, [this] { ShowHand(true); });
    ActivePanelCaptain(0);
    Show(effPointerCaptain, true);
}

void TutorialManager::ActiveTutorialCaptainStep2() {
    ActivePanelCaptain(1);
    Show(effPointerCaptain, false);
    ShowHand(false);
    PointUi(hireButton ? hireButton() : nullptr);
}

void TutorialManager::ActiveTutorialCaptainStep3() {
    ActivePanelCaptain(2);
    Show(effPointerUI, false);
    Show(effPointerCaptain, false);
    Show(buttonFinish, true);
}

// The only place here that sets the step to Finished. It then undoes what the lesson held back:
// the booster panel shows and the locks leave their "pause" state for "idle".
void TutorialManager::OnClickTutorialCaptain() {
    DataManager* data = Data();
    if (!data || data->state.numTutorialStep != LessonStep::ForemanLesson || listPanelUsed[3]) {
        return;
    }
    listPanelUsed[3] = true;
    data->state.numTutorialStep = LessonStep::Finished;
    Show(listPanelTutorial.size() > 3 ? listPanelTutorial[3] : nullptr, false);
    ActivePanelCaptain(-1);
    Show(effPointerCaptain, false);
    Show(effPointerUI, false);
    ShowHand(false);
    Show(panelBooster, true);
    PlayLocks("idle");
}

void TutorialManager::PlayLocks(const char* state) {
    const OperatorManager* crew = OperatorManager::Instance();
    if (!crew) {
        return;
    }
    // Zone 0 is the lesson's own and is skipped; only zones 1 and 2 have their locks played, and
    // fewer if the list is shorter.
    for (size_t z = 1; z < crew->listZone.size() && z < 3; ++z) {
        const ZoneController* zone = crew->listZone[z];
        if (zone && zone->lockObject && zone->lockObject->HasState(state)) {
            zone->lockObject->Play(state);
        }
    }
}

// The marker's local position is given to the camera as its own local position, so both must be
// placed in the same parent space. If the HUD, the camera or the marker is missing, done still
// runs at once, so a lesson waiting for it goes on.
void TutorialManager::MoveCamera(int marker, std::function<void()> done) {
    const YardHud* ui = hud.Get();
    eng::GameObject* target = marker >= 0 && marker < static_cast<int>(listTutorialCameraPos.size())
                                  ? listTutorialCameraPos[static_cast<size_t>(marker)]
                                  : nullptr;
    if (!ui || !ui->cameraObject || !target) {
        if (done) {
            done();
        }
        return;
    }
    auto tween = GetEngine().tweens.LocalMove(ui->cameraObject->transform,
                                              target->transform.localPosition, kCameraSeconds);
    tween->SetEase(eng::Ease::Linear);
    if (done) {
        // The tween can outlive this manager, and the callbacks passed in capture it by plain
        // pointer. The weak reference drops the callback once the manager is gone.
        tween->OnComplete([self = eng::WeakRef<TutorialManager>(this), done = std::move(done)] {
            if (self.Get()) {
                done();
            }
        });
    }
}

}  // namespace qf

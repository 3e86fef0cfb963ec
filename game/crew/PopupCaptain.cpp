/*
 * Runs the captain popup through the states Closed, Opening, Open and Closing. Open() picks or
 * draws the captain, fills the texts and starts the slide; CoWaitOpen enters the Open state once
 * the slide has ended, and only then do the hire and close clicks act. Both leave through SlideOut
 * and CoWaitClose, which returns to Closed and hides the backdrop. The slot number in zone links
 * the steps: Current() looks the controller up from it each time.
 */
#include "game/crew/PopupCaptain.hpp"
#include "game/core/LessonStep.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/tween/WaitForTween.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/YardHud.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/yard/GameManager.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qf {

namespace {

// The foreman the lesson hires: workshop 1's.
constexpr int kLessonSlot = 0;

// Points into the loaded table, so the result must not outlive it. A missing table or an id
// outside it, such as -1, gives null, which Fill turns into blank texts.
const CaptainData* Record(int id) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->upgradeDatas) {
        return nullptr;
    }
    const auto& rows = data->upgradeDatas->Captain_Data;
    return id >= 0 && id < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(id)] : nullptr;
}

// Type 0 gets the speed wording and any other type the pay wording. Slots count from 0 but
// workshops from 1, so slot 1 with type 0 reads "Workshop 2 builds faster".
std::string Hint(int slot, int type) {
    if (slot == CaptainController::kSaleSlot) {
        return type == 0 ? "Ships are tested faster" : "Every ship sells for more";
    }
    return type == 0 ? fmt::format("Workshop {} builds faster", slot + 1)
                     : fmt::format("Every part of workshop {} pays more", slot + 1);
}

}  // namespace

void PopupCaptain::Awake() {
    instance = eng::WeakRef<PopupCaptain>(this);
}

void PopupCaptain::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<PopupCaptain>();
    }
}

std::string PopupCaptain::Title(int slot) {
    return slot == CaptainController::kSaleSlot ? "Sale Captain"
                                                : fmt::format("Foreman {}", slot + 1);
}

// A type without an entry in boostNames gives an empty name instead of a read past the list, and
// the text then ends after the percent sign and a space.
std::string PopupCaptain::BoostText(const CaptainData& captain,
                                    const std::vector<std::string>& boostNames) {
    const std::string name = captain.type >= 0 && captain.type < static_cast<int>(boostNames.size())
                                 ? boostNames[static_cast<size_t>(captain.type)]
                                 : std::string();
    return fmt::format("+{}% {}", captain.boost, name);
}

// Fills scratch with every id, strikes out the hired ones and picks an index among the rest. With
// captainCount 5 and hired {1, 3}, scratch becomes {0, 2, 4} and the index comes from Range(0, 3),
// which must leave out its upper bound. A hired id that is repeated or out of range is simply not
// found. The result is -1 when no id is left.
int PopupCaptain::DrawCaptain(int captainCount, const std::vector<int>& hired,
                              std::vector<int>& scratch, eng::Random& random) {
    scratch.clear();
    for (int id = 0; id < captainCount; ++id) {
        scratch.push_back(id);
    }
    for (int id : hired) {
        auto it = std::find(scratch.begin(), scratch.end(), id);
        if (it != scratch.end()) {
            scratch.erase(it);
        }
    }
    if (scratch.empty()) {
        return -1;
    }
    return scratch[static_cast<size_t>(random.Range(0, static_cast<int>(scratch.size())))];
}

CaptainController* PopupCaptain::Current() const {
    const OperatorManager* crew = OperatorManager::Instance();
    return crew ? crew->Captain(zone) : nullptr;
}

// The target is relative to where the panel stands now, so each slide by kSlide must be matched by
// one of -kSlide that starts after the first has ended; otherwise the panel drifts away from its
// resting place. Without a panel there is no tween and the result is null.
std::shared_ptr<eng::Tween> PopupCaptain::Slide(float dy) {
    if (!panelCaptain) {
        return nullptr;
    }
    auto tween = GetEngine().tweens.LocalMove(
        panelCaptain->transform, panelCaptain->transform.localPosition + glm::vec3(0, dy, 0),
        kSlideSeconds);
    tween->SetEase(eng::Ease::Linear);
    return tween;
}

void PopupCaptain::Fill(int slot, int id) {
    if (textTitle) {
        textTitle->text = Title(slot);
    }
    const CaptainData* c = Record(id);
    const OperatorManager* crew = OperatorManager::Instance();
    if (textCaptainName) {
        textCaptainName->text = c ? c->name : std::string();
    }
    if (textCaptainBoost) {
        textCaptainBoost->text = c && crew ? BoostText(*c, crew->listBoostNames) : std::string();
    }
    if (textBoostHint) {
        textBoostHint->text = c ? Hint(slot, c->type) : std::string();
    }
    const bool sale = slot == CaptainController::kSaleSlot;
    Show(lookForeman.root, !sale);
    Show(lookCaptain.root, sale);
    eng::Image* coat = sale ? lookCaptain.coat : lookForeman.coat;
    // A type without a colour leaves the coat as the previous captain's opening coloured it.
    if (coat && c && c->type >= 0 && c->type < static_cast<int>(listTypeColors.size())) {
        coat->color = listTypeColors[static_cast<size_t>(c->type)];
    }
}

void PopupCaptain::Open(CaptainController& captain) {
    // One popup: a second tap while it slides or shows a captain would move the panel again.
    if (state != State::Closed) {
        return;
    }
    DataManager* data = DataManager::Instance();
    OperatorManager* crew = OperatorManager::Instance();
    const int s = captain.SlotIndex();
    if (!data || !crew || s < 0 || s >= static_cast<int>(data->state.listCaptainID.size())) {
        return;
    }
    // The foreman lesson is about the first foreman: another captain hired then (the Managers
    // menu offers them all) would finish it with no foreman at work.
    if (data->state.numTutorialStep == LessonStep::ForemanLesson &&
        captain.workZone != kLessonSlot) {
        return;
    }
    // Leaving Closed at once makes the check at the top turn away further taps while the panel
    // still slides.
    state = State::Opening;
    zone = captain.workZone;
    if (YardHud* ui = hud.Get(); ui && ui->popupCaptain) {
        ui->popupCaptain->SetActive(true);
    }
    Show(buttonClose, true);
    auto slide = Slide(kSlide);
    if (captain.IsHired()) {
        Show(buttonHire, false);
        Show(imageHired, true);
    } else {
        Show(buttonHire, true);
        Show(imageHired, false);
        const int count =
            data->upgradeDatas ? static_cast<int>(data->upgradeDatas->Captain_Data.size()) : 0;
        const int drawn = DrawCaptain(count, crew->listCaptainIDHired, crew->listRandomCaptainID,
                                      GetEngine().random);
        if (drawn >= 0) {
            // The draw is saved before anyone is hired: OnClickHireCaptain takes the id from this
            // same entry, so the captain on show is the one hired. Each opening of a vacant slot
            // draws again and overwrites it. When the draw gives -1, the id saved earlier stays
            // and is shown.
            data->state.listCaptainID[static_cast<size_t>(s)] = drawn;
        }
        // With every captain already hired on this map the one shown is taken: no hire.
        if (buttonHire) {
            buttonHire->interactable = drawn >= 0;
        }
    }
    Fill(zone, data->state.listCaptainID[static_cast<size_t>(s)]);
    StartCoroutine(CoWaitOpen(std::move(slide)));
    if (onOpenStarted) {
        onOpenStarted();
    }
}

// The tween is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's local would dangle after the first suspension.
eng::Routine PopupCaptain::CoWaitOpen(std::shared_ptr<eng::Tween> slide) {
    co_await eng::WaitForTween(std::move(slide));
    state = State::Open;
    if (CaptainController* captain = Current()) {
        captain->isOpen = true;
    }
    const DataManager* data = DataManager::Instance();
    if (data && data->state.numTutorialStep == LessonStep::ForemanLesson && onTutorialOpened) {
        onTutorialOpened();
    }
}

void PopupCaptain::OnClickHireCaptain() {
    CaptainController* captain = Current();
    DataManager* data = DataManager::Instance();
    OperatorManager* crew = OperatorManager::Instance();
    if (state != State::Open || !captain || !captain->isOpen || !data || !crew ||
        captain->IsHired()) {
        return;
    }
    const int s = captain->SlotIndex();
    if (captain->anim && captain->anim->HasState("work")) {
        captain->anim->Play("work");
    }
    // A vacant slot boosts nothing, so the hire is recorded before the boosts are loaded and the
    // figure's look is refreshed.
    data->state.listHireCaptain[static_cast<size_t>(s)] = 1;
    captain->LoadCaptainData();
    // Keeps later draws on this map from offering the same captain, without waiting for
    // InitCaptain to rebuild the list.
    crew->listCaptainIDHired.push_back(data->state.listCaptainID[static_cast<size_t>(s)]);
    captain->RefreshLook();
    Show(imageHired, true);
    Show(buttonHire, false);
    SlideOut();
    if (data->state.numTutorialStep == LessonStep::ForemanLesson &&
        captain->workZone == kLessonSlot) {
        if (onTutorialHired) {
            onTutorialHired();
        }
        // The lessons' idle workers go back to work; only the workers the level allows beyond
        // them join (a full new crew on top of them would leave them idle for good).
        if (GameManager* game = GameManager::Instance()) {
            game->ResumeZoneWorkers(0);
        }
    }
}

void PopupCaptain::OnClose() {
    const DataManager* data = DataManager::Instance();
    const CaptainController* captain = Current();
    // Until the tutorial is finished a close click does nothing, so the popup is left by hiring.
    if (state != State::Open || !data || data->state.numTutorialStep < LessonStep::Finished ||
        !captain || !captain->isOpen) {
        return;
    }
    SlideOut();
}

// Setting Closing first makes a second hire or close click fail its state check, so the panel is
// moved back only once.
void PopupCaptain::SlideOut() {
    state = State::Closing;
    auto slide = Slide(-kSlide);
    Show(buttonClose, false);
    StartCoroutine(CoWaitClose(std::move(slide)));
}

eng::Routine PopupCaptain::CoWaitClose(std::shared_ptr<eng::Tween> slide) {
    co_await eng::WaitForTween(std::move(slide));
    // Open() refuses to run until the state is Closed again, so zone has not changed during the
    // slide and this is the same captain whose isOpen was set.
    if (CaptainController* captain = Current()) {
        captain->isOpen = false;
    }
    state = State::Closed;
    // The panel is out of view; the dimmed backdrop goes with it so the yard takes taps again.
    if (YardHud* ui = hud.Get(); ui && ui->popupCaptain) {
        ui->popupCaptain->SetActive(false);
    }
}

}  // namespace qf

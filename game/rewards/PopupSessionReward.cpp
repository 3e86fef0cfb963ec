/*
 * Shows the gifts earned by time played. Start builds one row per table entry, and while the gift
 * box is visible Update has RefreshUI compare the saved online time with each row's time to set
 * its caption, button and pictures. CurrentRow picks the gift that the shared countdown is about.
 * Gifts are not paid here: claims and online time are read from DataManager's state, and only the
 * isSessionRewardClaimed flag is written. SetAnimIcon separately reveals the icons of unclaimed
 * rows one after another.
 */
#include "game/rewards/PopupSessionReward.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/rewards/SessionRewardController.hpp"

namespace qf {

namespace {

// Points at the table's own vector, or is null when there is no data; callers must test it.
const std::vector<SessionRewardData>* Rows() {
    const DataManager* data = DataManager::Instance();
    return data && data->upgradeDatas ? &data->upgradeDatas->Session_Reward : nullptr;
}

// RefreshUI asks for the same state every frame. Without the IsPlaying test the animation would
// start over each time and never get past its first frame.
void PlayOnce(eng::Animator* anim, const char* state) {
    if (anim && anim->HasState(state) && !anim->IsPlaying(state)) {
        anim->Play(state);
    }
}

}  // namespace

void PopupSessionReward::Awake() {
    instance = eng::WeakRef<PopupSessionReward>(this);
}

void PopupSessionReward::OnDestroy() {
    // Clears the shared reference only if it is still this popup's, so a successor that has
    // already registered is kept.
    if (instance.Get() == this) {
        instance = eng::WeakRef<PopupSessionReward>();
    }
}

void PopupSessionReward::Start() {
    InitSessionReward();
    const DataManager* data = DataManager::Instance();
    // Hiding the gift box also ends the refreshing, because Update runs it only while the box is
    // active.
    if (data && data->state.numSessionRewardClaimed >= DataManager::kSessionRewards) {
        Show(buttonGiftbox, false);
    }
}

void PopupSessionReward::InitSessionReward() {
    const auto* rows = Rows();
    if (!rows || !rowTemplate || !panelSessionReward) {
        return;
    }
    eng::Engine& engine = GetEngine();
    for (size_t b = 0; b < rows->size(); ++b) {
        eng::GameObject* object = engine.Instantiate(rowTemplate, &panelSessionReward->transform);
        // Rows 0, 1 and 2 stand at -kRowSpacing, 0 and +kRowSpacing, so a set of three is centred.
        object->transform.localPosition = {-kRowSpacing + kRowSpacing * static_cast<float>(b),
                                           kRowY, 0.0f};
        auto* row = object->GetComponent<SessionRewardController>();
        if (!row) {
            continue;
        }
        row->idSession = static_cast<int>(b);
        row->hud = hud;
        // The picture list may be shorter than the table; rows beyond its end keep the template's
        // picture.
        if (row->imageIconReady && b < listRewardReady.size()) {
            row->imageIconReady->sprite = listRewardReady[b];
            row->imageIconReady->SetNativeSize();
        }
        if (row->textTime) {
            row->textTime->text = UnitConverter::ConvertTime((*rows)[b].time);
        }
        // This is the table's plain amount. RefreshUI replaces it with the sum based on income
        // once the popup shows.
        if (row->textMoneyReward) {
            row->textMoneyReward->text = UnitConverter::ConvertDown((*rows)[b].reward);
        }
        listSessionReward.push_back(row);
    }
}

void PopupSessionReward::Update() {
    if (buttonGiftbox && buttonGiftbox->ActiveSelf()) {
        RefreshUI();
    }
}

void PopupSessionReward::RefreshUI() {
    DataManager* data = DataManager::Instance();
    const auto* rows = Rows();
    if (!data || !rows) {
        return;
    }
    const int current = CurrentRow();
    const YardHud* ui = hud.Get();
    const bool shown = ui && ui->popupSessionReward && ui->popupSessionReward->ActiveSelf();
    // Worked out once for all rows, and only while the popup is open, as the sums are not visible
    // otherwise.
    const double income = shown ? data->IncomePerSecond() : 0.0;
    for (size_t i = 0; i < listSessionReward.size() && i < rows->size(); ++i) {
        SessionRewardController* row = listSessionReward[i];
        if (shown && row->textMoneyReward) {
            // The sums follow the yard's income.
            row->textMoneyReward->text = UnitConverter::ConvertDown(
                SessionRewardController::Reward((*rows)[i].reward, (*rows)[i].time, income));
        }
        // A row beyond the end of the claim list counts as unclaimed.
        const bool claimed =
            i < data->state.listSessionClaim.size() && data->state.listSessionClaim[i] == 1;
        Show(row->imageBGCurrent, static_cast<int>(i) == current);
        Show(row->imageShadow, !claimed);
        const bool reached = data->state.timeOnline >= static_cast<float>((*rows)[i].time);
        Show(row->imageReadyEff, reached);
        if (row->textClaim && !claimed) {
            // A row not yet reached says how much play it still needs, not a dim "Claim".
            const int left = (*rows)[i].time - static_cast<int>(data->state.timeOnline);
            const std::string text = reached ? "Claim" : UnitConverter::ConvertTime2(left);
            if (row->textClaim->text != text) {
                row->textClaim->text = text;
            }
        }
        if (row->buttonClaim) {
            row->buttonClaim->interactable = reached;
        }
        // A claimed row has usually been reached too, so this must come after the lines above to
        // take back the ready effect and the live button.
        if (claimed) {
            Show(row->imageIconReady, false);
            Show(row->imageClaimed, true);
            Show(row->imageReadyEff, false);
            if (row->buttonClaim) {
                row->buttonClaim->interactable = false;
            }
        } else {
            Show(row->imageClaimed, false);
            Show(row->imageIconReady, true);
        }
    }
    // No gift is left to count down to, so the shared labels keep the text they had.
    if (current < 0) {
        return;
    }
    const int time = (*rows)[static_cast<size_t>(current)].time;
    const int s = static_cast<int>(data->state.timeOnline);
    std::string label;
    if (textCountdownCaption) {
        textCountdownCaption->text =
            s < time ? "Play on to earn the next gift in" : "Your gift is ready to claim";
    }
    if (s < time) {
        label = UnitConverter::ConvertTime2(time - s);
        PlayOnce(animGiftbox, "idle");
    } else {
        label = "Ready!";
        // Despite its name, the flag is set when an unclaimed gift is ready, not when one is
        // taken.
        data->state.isSessionRewardClaimed = 1;
        PlayOnce(animGiftbox, "ready");
        Show(imageNew, true);
    }
    if (textTimeOnline) {
        textTimeOnline->text = label;
    }
    if (textSessionRewardTime) {
        textSessionRewardTime->text = label;
    }
}

int PopupSessionReward::CurrentRow() const {
    const DataManager* data = DataManager::Instance();
    const auto* rows = Rows();
    if (!data || !rows) {
        return -1;
    }
    const int count = static_cast<int>(rows->size());
    // The number of claims doubles as the index of the next row: after two claims in order, row 2
    // is next.
    const int n = data->state.numSessionRewardClaimed;
    if (n < 0 || n >= count) {
        return -1;
    }
    auto claimed = [data](int i) {
        return i < static_cast<int>(data->state.listSessionClaim.size()) &&
               data->state.listSessionClaim[static_cast<size_t>(i)] == 1;
    };
    if (!claimed(n)) {
        return n;
    }
    // Reached when gifts were claimed out of order. With only row 1 claimed, n is 1 and that row
    // is taken, so the search returns row 0, the lowest one unclaimed.
    for (int i = 0; i < count; ++i) {
        if (!claimed(i)) {
            return i;
        }
    }
    return -1;
}

void PopupSessionReward::SetAnimIcon() {
    // Ends a reveal still in progress, so that two runs do not hide and show the same icons in
    // turn.
    StopAllCoroutines();
    StartCoroutine(CoAnimIcon());
}

eng::Routine PopupSessionReward::CoAnimIcon() {
    for (SessionRewardController* row : listSessionReward) {
        Show(row->icon, false);
    }
    for (size_t i = 0; i < listSessionReward.size(); ++i) {
        // Fetched again on each pass, because the routine sleeps between rows and the state can
        // change meanwhile.
        const DataManager* data = DataManager::Instance();
        const bool claimed =
            data && i < data->state.listSessionClaim.size() && data->state.listSessionClaim[i] == 1;
        if (!claimed) {
            Show(listSessionReward[i]->icon, true);
        }
        // Claimed rows wait as well, so each icon keeps its own moment: row 2 appears after two
        // steps whether or not row 1 was shown.
        co_await eng::WaitForSeconds{kIconStepSeconds};
    }
}

void PopupSessionReward::OnClose() {
    if (YardHud* ui = hud.Get()) {
        Show(ui->popupSessionReward, false);
    }
}

}  // namespace qf

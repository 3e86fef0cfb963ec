/*
 * Builds the cards of the map list and runs the timed waits that open bought maps. Start makes the
 * cards and then credits the time spent away. From then on Update takes one of two paths each
 * frame, Refresh while the popup shows and CountWait otherwise, so a frame's time is added to a
 * wait only once. Both paths add to the counted seconds in DataManager's saved state and finish in
 * CompleteUnlock, which clears the wait flag. LoadMapStatus works on the cards made by InitAllMap,
 * setting what each one shows before Refresh fills in the figures.
 */
#include "game/maps/MapManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/maps/LevelController.hpp"

#include <algorithm>

namespace qf {

namespace {

constexpr float kCardGap = 36.0f;

// Without a LoadingManager the first map counts as the current one.
int CurrentMap() {
    const LoadingManager* loading = LoadingManager::Instance();
    return loading ? loading->currentMap : 0;
}

// The same caption that LevelController writes at the purchase, so the watch button reads alike
// when the popup is opened again during the wait.
std::string WatchLabel(const UnlockMap& row) {
    return "-" + UnitConverter::ConvertTime(row.time_ads);
}

}  // namespace

void MapManager::Awake() {
    instance = eng::WeakRef<MapManager>(this);
}

void MapManager::OnDestroy() {
    // Another manager may have registered itself before this one is destroyed; its registration
    // must stay.
    if (instance.Get() == this) {
        instance = eng::WeakRef<MapManager>();
    }
}

void MapManager::Start() {
    InitAllMap();
    // The time since the last save was spent away from the game: it counts once, now.
    CountAbsence(SecondsAway());
}

void MapManager::OnApplicationPause(bool paused) {
    if (paused) {
        // A return can be reported both as the end of the pause and as a gain of focus. Whichever
        // comes first clears the flag, so the absence is added once. A gain of focus with no pause
        // before it adds nothing.
        pausedSinceSave = true;  // the pause saves, so the absence runs from now
    } else if (pausedSinceSave) {
        pausedSinceSave = false;
        CountAbsence(SecondsAway());
    }
}

void MapManager::OnApplicationFocus(bool focused) {
    if (focused && pausedSinceSave) {
        pausedSinceSave = false;
        CountAbsence(SecondsAway());
    }
}

int MapManager::SecondsAway() const {
    const eng::Engine& engine = GetEngine();
    // Without a store or a clock the absence cannot be measured and counts as 0, which
    // CountAbsence ignores.
    if (!engine.store || !engine.clock) {
        return 0;
    }
    return UnitConverter::Offline(engine.store->GetString("exittime"), *engine.clock);
}

// Only the counted seconds grow here: 50 counted and 3600 away give 3650. A wait that is now over
// is completed by the next Update, or by SetCardState if the popup opens first.
void MapManager::CountAbsence(int seconds) {
    DataManager* data = DataManager::Instance();
    if (!data || seconds <= 0) {
        return;
    }
    for (size_t m = 0; m < data->state.listMapIsWaitToUnlock.size() &&
                       m < data->state.listTimeUnlockCounted.size();
         ++m) {
        if (data->state.listMapIsWaitToUnlock[m] == 1) {
            data->state.listTimeUnlockCounted[m] += static_cast<float>(seconds);
        }
    }
}

LevelController* MapManager::Card(int map) const {
    return map >= 0 && map < static_cast<int>(listLevel.size())
               ? listLevel[static_cast<size_t>(map)]
               : nullptr;
}

// Meant to run once, from Start: cards are appended to listLevel, which is not emptied first.
void MapManager::InitAllMap() {
    if (scrollRect) {
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
    if (!cardTemplate || !panelLevel) {
        return;
    }
    eng::Engine& engine = GetEngine();
    // Running distance from the top. With cards 200 high, the first stands at 0, the second at
    // -236 and the third at -472.
    float y = 0.0f;
    for (size_t a = 0; a < levelDatas.listLevelObject.size(); ++a) {
        const LevelObject& data = levelDatas.listLevelObject[a];
        eng::GameObject* object = engine.Instantiate(cardTemplate, &panelLevel->transform);
        auto* card = object->GetComponent<LevelController>();
        // All the cards come from one template, so either all are skipped or none. That keeps a
        // card's place in listLevel equal to its levelIndex, which Card relies on.
        if (!card) {
            continue;
        }
        card->hud = hud;
        if (auto* rect = object->GetComponent<eng::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, -y});
            y += rect->sizeDelta.y + kCardGap;
        }
        if (card->textName) {
            card->textName->text = data.name;
        }
        card->levelIndex = static_cast<int>(a);
        if (card->icon && data.icon) {
            engine.Instantiate(data.icon, &card->icon->transform);
        }
        if (card->iconLock && data.iconLock) {
            engine.Instantiate(data.iconLock, &card->iconLock->transform);
        }
        // Entries below kTotalMap are playable maps. Their sale button stays hidden until
        // SetCardState has looked at the saved progress.
        if (a < static_cast<size_t>(DataManager::kTotalMap)) {
            if (card->buttonOpen) {
                card->buttonOpen->interactable = true;
            }
            Show(card->iconLock, false);
            Show(card->buttonUnlock, false);
            Show(card->objComingSoon, false);
            const UnlockMap* row = LevelController::UnlockRow(static_cast<int>(a));
            if (card->textUnlockCost && row) {
                card->textUnlockCost->text = UnitConverter::ConvertDown(row->cost);
            }
        } else {
            if (card->buttonOpen) {
                card->buttonOpen->interactable = false;
            }
            // Nothing of a map to show on the coming-soon card.
            Show(card->buttonOpen, false);
            Show(card->buttonUnlock, false);
            Show(card->icon, false);
            Show(card->iconLock, true);
            Show(card->objComingSoon, true);
            Show(card->currentLocated, false);
            Show(card->textMoneyPerSec, false);
            Show(card->imageLockMap, false);
            Show(card->progressUnlockObject, false);
        }
        listLevel.push_back(card);
    }
    if (scrollRect) {
        if (eng::RectTransform* content = scrollRect->content.Get()) {
            // The gap after the last card is taken off again: three cards 200 high leave y at 708
            // and the content at 672. The lower bound covers an empty list, which would otherwise
            // give -36.
            content->sizeDelta.y = std::max(0.0f, y - kCardGap);
        }
        // Set a second time because the height of the content has just changed.
        scrollRect->SetVerticalNormalizedPosition(1.0f);
    }
}

void MapManager::SetCardState(int i) {
    DataManager* data = DataManager::Instance();
    LevelController* card = Card(i);
    const UnlockMap* row = LevelController::UnlockRow(i);
    if (!data || !card) {
        return;
    }
    const int current = CurrentMap();
    const bool open = i < data->state.numMapUnlocked;
    Show(card->currentLocated, i == current);
    Show(card->buttonOpen, open && i != current);
    Show(card->textMoneyPerSec, open);
    // Hidden first, and shown again below only for a wait that is still running; the early return
    // for open maps depends on this.
    Show(card->progressUnlockObject, false);
    if (i == 0 || open) {
        Show(card->imageLockMap, false);
        Show(card->buttonUnlock, false);
        return;
    }
    // For sale once the last zone of the map before is open.
    const int g = DataManager::kZonesPerMap * i - 1;
    // A zone beyond the end of the list counts as not open, so the map stays locked.
    const bool ready = g >= 0 && g < static_cast<int>(data->state.listOperatorUnlock.size()) &&
                       data->state.listOperatorUnlock[static_cast<size_t>(g)] == 1;
    Show(card->imageLockMap, !ready);
    Show(card->buttonUnlock, ready);
    // A running wait overrides the sale state set just above: the buy button gives way to the
    // progress bar.
    if (LevelController::WaitingToUnlock(*data, i) && row) {
        // The fraction is dropped, so 59.9 seconds counted against 60 is still waiting. A wait
        // already over, after an absence for instance, is completed here and not drawn as a full
        // bar.
        if (static_cast<int>(data->state.listTimeUnlockCounted[static_cast<size_t>(i)]) <
            row->time_unlock) {
            Show(card->progressUnlockObject, true);
            Show(card->buttonUnlock, false);
            if (card->textTimeAds) {
                card->textTimeAds->text = WatchLabel(*row);
            }
        } else {
            CompleteUnlock(i);
        }
    }
}

void MapManager::LoadMapStatus() {
    // The last card, the coming-soon one, is left out: with three cards, i takes 0 and 1. Adding
    // to i instead of subtracting from the size also handles an empty list without wrapping
    // around.
    for (int i = 0; i + 1 < static_cast<int>(listLevel.size()); ++i) {
        SetCardState(i);
    }
    // Labels and buttons at once; the opening itself counts no time.
    Refresh(0.0f);
}

void MapManager::RefreshLevelMap() {
    Refresh(GetTime().deltaTime);
}

void MapManager::Refresh(float dt) {
    DataManager* data = DataManager::Instance();
    const YardHud* ui = hud.Get();
    if (!data || !ui) {
        return;
    }
    // The coming-soon card is again left out. A map without an economy row is skipped altogether,
    // its income included.
    for (int i = 0; i + 1 < static_cast<int>(listLevel.size()); ++i) {
        LevelController* card = listLevel[static_cast<size_t>(i)];
        const UnlockMap* row = LevelController::UnlockRow(i);
        if (!row) {
            continue;
        }
        const bool payable = ui->Money() >= row->cost;
        if (card->buttonUnlock) {
            card->buttonUnlock->interactable = payable;
        }
        Show(card->imageDisable, !payable);
        if (card->textUnlockCaption) {
            card->textUnlockCaption->text =
                payable ? "Unlock" : "Need " + UnitConverter::ConvertUp(row->cost - ui->Money());
        }
        // Has to come before the reference below is taken, since resizing can move the entries.
        // New entries start at -1, a value that no time left can have.
        if (shownText.size() < listLevel.size()) {
            shownText.resize(listLevel.size());
        }
        CardText& shown = shownText[static_cast<size_t>(i)];
        if (card->textMoneyPerSec) {
            ShowIncome(card->textMoneyPerSec, data->GetIncomeForMap(i), shown);
        }
        if (!LevelController::WaitingToUnlock(*data, i)) {
            continue;
        }
        // A reference into the saved state, so the time added is kept there and both counting
        // paths share it.
        float& counted = data->state.listTimeUnlockCounted[static_cast<size_t>(i)];
        counted += dt;
        // Whole seconds only: 12.7 counted of 60 shows 48. After a long absence the count can
        // exceed the wait, and the lower bound then shows 0 instead of a negative time.
        const int left = std::max(0, row->time_unlock - static_cast<int>(counted));
        if (card->textTimeUnlock) {
            ShowTimeLeft(card->textTimeUnlock, left, shown);
        }
        // A wait of zero length would divide by zero. The fill stops at 1, for example when 90
        // seconds are counted of 60.
        if (card->progressUnlock && row->time_unlock > 0) {
            card->progressUnlock->SetFillAmount(
                std::min(1.0f, counted / static_cast<float>(row->time_unlock)));
        }
        // Tested after the drawing, on the unrounded count, and CompleteUnlock then hides the bar.
        if (counted >= static_cast<float>(row->time_unlock)) {
            CompleteUnlock(i);
        }
    }
}

void MapManager::ShowIncome(eng::Text* text, double income, CardText& shown) {
    if (income != shown.income || text->text != shown.incomeText) {
        shown.income = income;
        shown.incomeText = UnitConverter::ConvertDown(income) + "/s";
        text->text = shown.incomeText;
    }
}

// The time left is in whole seconds, so while the wait just runs down the text is formatted about
// once a second, although this is called every frame.
void MapManager::ShowTimeLeft(eng::Text* text, int left, CardText& shown) {
    if (left != shown.left || text->text != shown.leftText) {
        shown.left = left;
        shown.leftText = UnitConverter::ConvertTime2(left);
        text->text = shown.leftText;
    }
}

void MapManager::CompleteUnlock(int i) {
    DataManager* data = DataManager::Instance();
    // A map that is not waiting is ignored, so a repeated call cannot raise the number of open
    // maps twice.
    if (!data || !LevelController::WaitingToUnlock(*data, i)) {
        return;
    }
    // The count rises by at least one and far enough to include map i. With 1 map open, finishing
    // map 1 gives 2, while finishing map 3 gives max(2, 4) = 4 and so opens maps 1 and 2 as well.
    // The next line caps it at kTotalMap.
    data->state.numMapUnlocked = std::max(data->state.numMapUnlocked + 1, i + 1);
    data->state.numMapUnlocked = std::min(data->state.numMapUnlocked, DataManager::kTotalMap);
    // Clearing the flag is what stops Refresh, CountWait and CountAbsence from adding more time.
    data->state.listMapIsWaitToUnlock[static_cast<size_t>(i)] = 0;
    // The state is already changed by now, so the map opens even when it has no card to redraw.
    if (LevelController* card = Card(i)) {
        Show(card->buttonOpen, i != CurrentMap());
        Show(card->progressUnlockObject, false);
        Show(card->buttonUnlock, false);
        Show(card->imageLockMap, false);
        Show(card->textMoneyPerSec, true);
    }
}

void MapManager::Update() {
    const YardHud* ui = hud.Get();
    // Refresh does nothing without a HUD, so a missing one must lead to CountWait or the waits
    // would stand still.
    if (ui && ui->popupMap && ui->popupMap->ActiveSelf()) {
        RefreshLevelMap();
    } else {
        CountWait(GetTime().deltaTime);
    }
}

void MapManager::CountWait(float dt) {
    DataManager* data = DataManager::Instance();
    if (!data) {
        return;
    }
    // Goes through the saved list, not the cards, so waits run down even if no card was built.
    for (int i = 0; i < static_cast<int>(data->state.listTimeUnlockCounted.size()); ++i) {
        const UnlockMap* row = LevelController::UnlockRow(i);
        if (!row || !LevelController::WaitingToUnlock(*data, i)) {
            continue;
        }
        float& counted = data->state.listTimeUnlockCounted[static_cast<size_t>(i)];
        counted += dt;
        if (counted >= static_cast<float>(row->time_unlock)) {
            CompleteUnlock(i);
        }
    }
}

}  // namespace qf

/*
 * Carries a map from locked to bought to open: the click handlers test the saved state shared
 * through DataManager and change it only when every condition holds. Buying sets the map's wait
 * flag and zeroes its counted seconds, and a watched advertisement adds to those seconds. No wait
 * ends here: MapManager compares the counted seconds with the row's time_unlock and opens the map,
 * after which OnClickOpenLevel accepts it.
 */
#include "game/maps/LevelController.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/maps/MapManager.hpp"

namespace qf {

// The map number is the row index, so row 1 prices map 1. The result points into the table's own
// vector and is null when the data is not there or the number is out of range.
const UnlockMap* LevelController::UnlockRow(int map) {
    const DataManager* data = DataManager::Instance();
    if (!data || !data->upgradeDatas) {
        return nullptr;
    }
    const auto& rows = data->upgradeDatas->Unlock_Map;
    return map >= 0 && map < static_cast<int>(rows.size()) ? &rows[static_cast<size_t>(map)]
                                                           : nullptr;
}

bool LevelController::WaitingToUnlock(const DataManager& data, int map) {
    return map >= 0 && map < static_cast<int>(data.state.listMapIsWaitToUnlock.size()) &&
           data.state.listMapIsWaitToUnlock[static_cast<size_t>(map)] == 1;
}

void LevelController::OnClickButtonUnlock() {
    DataManager* data = DataManager::Instance();
    YardHud* ui = hud.Get();
    const UnlockMap* row = UnlockRow(levelIndex);
    // Map 0 is never sold, which also keeps g below from going negative. The waiting test stops a
    // second click from paying twice.
    if (!data || !ui || !row || levelIndex <= 0 || levelIndex >= DataManager::kTotalMap ||
        levelIndex < data->state.numMapUnlocked || WaitingToUnlock(*data, levelIndex)) {
        return;
    }
    // For sale only once the last zone of the map before is open, and only for its price.
    const int g = DataManager::kZonesPerMap * levelIndex - 1;
    // Zones are numbered on from map to map. With 10 zones per map, for example, map 2 would need
    // zone index 10 * 2 - 1 = 19.
    if (data->state.listOperatorUnlock[static_cast<size_t>(g)] != 1 || ui->Money() < row->cost) {
        return;
    }
    ui->SpendMoney(row->cost);
    data->state.listMapIsWaitToUnlock[static_cast<size_t>(levelIndex)] = 1;
    data->state.listTimeUnlockCounted[static_cast<size_t>(levelIndex)] = 0.0f;
    // The frame-by-frame refresh does not show the progress bar object, so the card has to change
    // over here, at the moment of purchase.
    Show(progressUnlockObject, true);
    Show(buttonUnlock, false);
    if (textTimeAds) {
        textTimeAds->text = "-" + UnitConverter::ConvertTime(row->time_ads);
    }
}

void LevelController::OnClickWatch() {
    const DataManager* data = DataManager::Instance();
    if (!data || !WaitingToUnlock(*data, levelIndex)) {
        return;
    }
    AdWrapper* ads = AdWrapper::Instance();
    if (!ads) {
        if (YardHud* ui = hud.Get()) {
            ui->FailToLoadAds();
        }
        return;
    }
    // The wrapper shows the no-advertisement notice itself when none is loaded, and calls back
    // only for an advertisement watched to its end. The card is looked up again then.
    eng::Engine* engine = &GetEngine();
    if (AdsDailyLimit::Left(*engine, AdsDailyLimit::kMapWait) <= 0) {
        return;
    }
    // The callback keeps the map number rather than this, because the card may be destroyed while
    // the advertisement plays.
    const int map = levelIndex;
    ads->ShowRewardedAdPlz([map, engine] {
        // The view uses up allowance even if the card is gone by now; one that is not watched to
        // its end uses none.
        AdsDailyLimit::Count(*engine, AdsDailyLimit::kMapWait);
        if (MapManager* maps = MapManager::Instance()) {
            if (LevelController* card = maps->Card(map)) {
                card->WatchSucessfully();
            }
        }
    });
}

void LevelController::WatchSucessfully() {
    DataManager* data = DataManager::Instance();
    const UnlockMap* row = UnlockRow(levelIndex);
    // The wait can run out while the advertisement plays, and then there is nothing left to
    // shorten.
    if (!data || !row || !WaitingToUnlock(*data, levelIndex)) {
        return;
    }
    // The wait is shortened by raising the counted time, not by lowering time_unlock. With 100 of
    // 600 seconds counted and a time_ads of 300, the count becomes 400 and 200 remain. An
    // overshoot is fine, as MapManager tests with >=.
    data->state.listTimeUnlockCounted[static_cast<size_t>(levelIndex)] +=
        static_cast<float>(row->time_ads);
}

void LevelController::OnClickOpenLevel() {
    DataManager* data = DataManager::Instance();
    LoadingManager* loading = LoadingManager::Instance();
    // numMapUnlocked is a count, so a value of 2 lets maps 0 and 1 through. The map already being
    // played is refused.
    if (!data || !loading || levelIndex < 0 || levelIndex >= DataManager::kTotalMap ||
        levelIndex >= data->state.numMapUnlocked || levelIndex == loading->currentMap) {
        return;
    }
    GetEngine().scenes.LoadScene(LoadingManager::YardSceneIndex(levelIndex));
    data->SaveData();
    // Assigned before the LoadingManager saves, so that its save sees the new map.
    loading->currentMap = levelIndex;
    loading->SaveData();
}

void LevelController::OnEnable() {
    eng::KeyValueStore* store = GetEngine().store;
    // A missing key reads as 0, so the animation runs once, on card 1 only. The early return keeps
    // the code below from switching it off again at once.
    if (store && store->GetInt("FirstMapOpen", 0) == 0 && levelIndex == 1) {
        if (animBg) {
            animBg->SetEnabled(true);
        }
        store->SetInt("FirstMapOpen", 1);
        return;
    }
    if (animBg) {
        animBg->SetEnabled(false);
    }
    if (mBgObject) {
        if (auto* image = mBgObject->GetComponent<eng::Image>()) {
            image->color = glm::vec4(1.0f);
        }
    }
}

}  // namespace qf

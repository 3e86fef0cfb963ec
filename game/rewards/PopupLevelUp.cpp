/*
 * Pays out the level-up reward and the offline income, with a rewarded advertisement ahead of the
 * double and fivefold amounts. WatchThenCollect checks the daily allowance, and its callback finds
 * the popup again before passing on to the matching collect method. The collect methods add the
 * money through the shared YardHud and close their popup. The level path also raises the saved
 * level and clears the sum on offer, while the offline path just reads the amount held by
 * GameManager.
 */
#include "game/rewards/PopupLevelUp.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Object.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/YardHud.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/yard/GameManager.hpp"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr float kNoAdsSeconds = 3.0f;

}  // namespace

// Leaving level 3 at an income of 100 gives 2 * 3 - 1 = 5 seconds of 60 + 0.08 * 100 = 68, so 340.
// Levels below 1 count as 1 and a negative income as 0.
double PopupLevelUp::LevelReward(int level, double incomePerSecond) {
    const double seconds = 2.0 * std::max(level, 1) - 1.0;
    return seconds * (kLevelBase + kLevelShare * std::max(0.0, incomePerSecond));
}

double PopupLevelUp::LevelRewardNow(int level) {
    const DataManager* data = DataManager::Instance();
    return LevelReward(level, data ? data->IncomePerSecond() : 0.0);
}

void PopupLevelUp::CollectLevelReward(int factor) {
    DataManager* data = DataManager::Instance();
    YardHud* ui = hud.Get();
    if (!data || !ui) {
        return;
    }
    // The popup showed the reward of the level being left; that is what is paid.
    const int left = data->state.numLevel;
    // At kMaxLevel the level stays where it is, but the reward is still paid.
    data->state.numLevel = std::min(data->state.numLevel + 1, DataManager::kMaxLevel);
    HidePopup(true);
    // What the popup showed when it opened, unless it never showed one.
    const double reward =
        ui->levelRewardOffered > 0.0 ? ui->levelRewardOffered : LevelRewardNow(left);
    // Cleared so that the next level-up cannot be paid with this sum.
    ui->levelRewardOffered = 0.0;
    ui->AddMoney(reward * factor);
    ui->ProgressLevelUp();
    data->state.statusLevelUp = 0;
}

double PopupLevelUp::OfflineMoney() {
    // Without a GameManager the amount is 0, so collecting adds nothing.
    const GameManager* game = GameManager::Instance();
    return game ? game->moneyOffline : 0.0;
}

void PopupLevelUp::CollectOfflineIncome() {
    if (YardHud* ui = hud.Get()) {
        ui->AddMoney(OfflineMoney());
    }
    HidePopup(false);
    PlayMoneyEffect();
}

void PopupLevelUp::Collectx2OfflineIncome() {
    if (YardHud* ui = hud.Get()) {
        ui->AddMoney(OfflineMoney() * 2.0);
    }
    PlayMoneyEffect();
    HidePopup(false);
}

void PopupLevelUp::Collectx5OfflineIncome() {
    if (YardHud* ui = hud.Get()) {
        ui->AddMoney(OfflineMoney() * 5.0);
    }
    HidePopup(false);
}

void PopupLevelUp::WatchThenCollect(bool levelUp, int factor) {
    AdWrapper* ads = AdWrapper::Instance();
    if (!ads) {
        FailToLoadAds();
        return;
    }
    // The advertisement ends many frames later: the handlers and the popup are looked up
    // again, and a popup closed meanwhile pays nothing.
    eng::Engine* engine = &GetEngine();
    // A used-up allowance ends here without a notice; FailToLoadAds is only for a missing wrapper.
    if (AdsDailyLimit::Left(*engine, AdsDailyLimit::kCollect) <= 0) {
        return;
    }
    eng::WeakRef<PopupLevelUp> self(this);
    ads->ShowRewardedAdPlz([self, levelUp, factor, engine] {
        PopupLevelUp* popup = self.Get();
        const YardHud* ui = popup ? popup->hud.Get() : nullptr;
        eng::GameObject* shown = ui ? (levelUp ? ui->popupLevelUp : ui->popupEarning) : nullptr;
        if (!popup || !shown || !shown->ActiveSelf()) {
            return;
        }
        // Counted after the test above, so an advertisement whose popup was closed meanwhile takes
        // nothing from the allowance.
        AdsDailyLimit::Count(*engine, AdsDailyLimit::kCollect);
        if (levelUp) {
            popup->CollectLevelReward(factor);
            popup->PlayMoneyEffect();
        } else if (factor == 2) {
            popup->Collectx2OfflineIncome();
        } else {
            // The x5 collect plays no effect of its own, unlike the x2 one, so the effect follows
            // here.
            popup->Collectx5OfflineIncome();
            popup->PlayMoneyEffect();
        }
    });
}

void PopupLevelUp::FailToLoadAds() {
    const YardHud* ui = hud.Get();
    if (ui && ui->popupNoads) {
        ui->popupNoads->SetActive(true);
    }
    // AutoHidenPopup fetches the HUD afresh when the time is up, and does nothing if it has gone.
    Invoke("AutoHidenPopup", kNoAdsSeconds, [this] { AutoHidenPopup(); });
}

void PopupLevelUp::AutoHidenPopup() {
    const YardHud* ui = hud.Get();
    if (ui && ui->popupNoads) {
        ui->popupNoads->SetActive(false);
    }
}

void PopupLevelUp::PlayMoneyEffect() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayReward();
    }
    const YardHud* ui = hud.Get();
    if (ui && ui->effMoneyUI) {
        // The object is switched on first, so that Play does not act on an inactive one.
        ui->effMoneyUI->gameObject->SetActive(true);
        ui->effMoneyUI->Play();
    }
}

void PopupLevelUp::HidePopup(bool levelUp) {
    const YardHud* ui = hud.Get();
    if (!ui) {
        return;
    }
    eng::GameObject* popup = levelUp ? ui->popupLevelUp : ui->popupEarning;
    if (popup) {
        popup->SetActive(false);
    }
}

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace qf {

// The buttons of the level-up popup and of the offline-income popup: a plain collect and
// collects of 2 and 5 times the amount, which pay only after a watched advertisement.
class PopupLevelUp : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    // The level bar pays this share of the yard's income while it fills, plus a little.
    static constexpr double kLevelShare = 0.08;
    static constexpr double kLevelBase = 60.0;
    // The reward of the level-up from `level` at this income a second: the bar's 2n − 1
    // seconds of kLevelBase + kLevelShare × the income.
    static double LevelReward(int level, double incomePerSecond);
    // The reward of the level-up from `level` with the yard's income now.
    static double LevelRewardNow(int level);

    void OnClickCollectReward() { CollectLevelReward(1); }
    void Collectx2Reward() { CollectLevelReward(2); }
    void Collectx5Reward() { CollectLevelReward(5); }
    // The x2 and x5 buttons: a rewarded advertisement first, the collect once it was earned
    // (and only while its popup still shows).
    void OnClickx2Reward() { WatchThenCollect(true, 2); }
    void OnClickx5Reward() { WatchThenCollect(true, 5); }
    void OnClickx2OfflineIncome() { WatchThenCollect(false, 2); }
    void OnClickx5OfflineIncome() { WatchThenCollect(false, 5); }
    void Adsx2Reward() { PlayMoneyEffect(); }
    void Adsx5Reward() { PlayMoneyEffect(); }

    void CollectOfflineIncome();
    void Collectx2OfflineIncome();
    void Collectx5OfflineIncome();
    void Adsx5OfflineReward() { PlayMoneyEffect(); }

    // Shows the no-advertisement notice, which hides itself after 3 s.
    void FailToLoadAds();
    void AutoHidenPopup();

private:
    // Raises the level and pays its reward times the factor.
    void CollectLevelReward(int factor);
    void PlayMoneyEffect();
    void WatchThenCollect(bool levelUp, int factor);
    void HidePopup(bool levelUp);
    static double OfflineMoney();
};

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"

namespace qf {

// The buttons of the level-up popup and of the offline-income popup: a plain collect and
// collects of 2 and 5 times the amount.
class PopupLevelUp : public eng::Component {
public:
    // The reward of the level-up from `level`: (level − 1)^1.5 × 1000 + 500, in float.
    static float LevelReward(int level);

    void OnClickCollectReward() { CollectLevelReward(1); }
    void Collectx2Reward() { CollectLevelReward(2); }
    void Collectx5Reward() { CollectLevelReward(5); }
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
    static void HidePopup(bool levelUp);
    static double OfflineMoney();
};

}  // namespace qf

#pragma once
#include "game/core/economy/CaptainData.hpp"
#include "game/core/economy/Constant.hpp"
#include "game/core/economy/SessionRewardData.hpp"
#include "game/core/economy/UnlockData.hpp"
#include "game/core/economy/UnlockMap.hpp"
#include "game/core/economy/UpgradeIncome.hpp"
#include "game/core/economy/UpgradeIncomeTest.hpp"
#include "game/core/economy/UpgradeSlot.hpp"
#include "game/core/economy/UpgradeSpeed.hpp"
#include "game/core/economy/UpgradeSpeedTest.hpp"
#include "game/core/economy/UpgradeWorker.hpp"

#include <vector>

namespace qf {

// The economy table: every price, income, speed, crew size, unlock, captain, time-online reward
// and the test time of the game. A list's position is its row number; in the three zone tables
// the row number is the level.
class quayForge_Ecotable {
public:
    std::vector<UpgradeSpeed> Upgrade_Speed;
    std::vector<UpgradeIncome> Upgrade_Income;
    std::vector<UpgradeWorker> Upgrade_Worker;
    std::vector<UpgradeSlot> Upgrade_Slot;
    std::vector<UpgradeSpeedTest> Upgrade_Speed_Test;
    std::vector<UpgradeIncomeTest> Upgrade_Income_Test;
    std::vector<CaptainData> Captain_Data;
    std::vector<UnlockData> Unlock_Data;
    std::vector<UnlockMap> Unlock_Map;
    std::vector<SessionRewardData> Session_Reward;
    std::vector<qf::Constant> Constant;
};

}  // namespace qf

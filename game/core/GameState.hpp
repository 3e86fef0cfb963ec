#pragma once
#include "game/core/CompanyState.hpp"
#include "game/core/LessonStep.hpp"

#include <string>
#include <vector>

namespace qf {

// The running yard's game state as plain data: money, levels, unlocks, the lesson's progress and
// the settings' switches. The yard owns one (YardState); the managers that need it are handed a
// reference, the save code (DataManager) reads and writes it, the views show it and the bot
// reads it. Arrays indexed by zone count the global zone 0..5 (map * 3 + zone of the map).
struct GameState {
    static constexpr int kTotalMap = 2;
    static constexpr int kZonesPerMap = 3;
    static constexpr int kCaptainSlotsPerMap = 4;
    static constexpr int kSessionRewards = 3;

    // The player's money, kept exactly within [0, the largest float].
    double moneyTotal = 0.0;

    int numLevel = 1;
    int statusLevelUp = 0;
    float currentExp = 0.0f;
    int numUpgrade = 1;
    int musicStatus = 1;
    int soundStatus = 1;
    int notiStatus = 1;
    float timeOnline = 0.0f;
    std::string timeexit;
    int numSessionRewardClaimed = 0;
    int isSessionRewardClaimed = 0;
    std::vector<int> listSessionClaim;
    LessonStep numTutorialStep = LessonStep::NotStarted;
    int numStep1 = 0;
    int numStep2 = 0;
    int totalMap = kTotalMap;
    std::vector<int> listLevelEarning;
    std::vector<int> listLevelSpeed;
    std::vector<int> listLevelWorker;
    std::vector<int> listNumPartCompleted;
    std::vector<int> listNumPartDecorTransported;
    std::vector<int> listOperatorUnlock;
    std::vector<int> listHireCaptain;
    std::vector<int> listCaptainID;
    std::vector<int> listParkingData;
    std::vector<int> listZoneFinish;
    std::vector<int> listZoneIsAvailable;
    int numMapUnlocked = 1;
    std::vector<int> listMapIsWaitToUnlock;
    std::vector<float> listTimeUnlockCounted;
    int levelSaleSlot = 1;
    int levelSaleSpeed = 1;
    int levelSalePrice = 1;
    std::vector<int> listLevelSaleSpeed;
    std::vector<int> listLevelSalePrice;
    int isParkingAvailable = 1;
    int currentSaleZone = 0;
    float currentSaleTime = 0.0f;
    // 1 once the ship in the sale has left its zone: the zone's entry of listZoneIsAvailable
    // then speaks of the zone's next ship, which a load must bring back at its waiting point.
    int isSaleShipLeftZone = 0;
    // Per global zone, the turn of its ship stopped at its waiting point (ships take the test
    // place in the order they came there, lowest first); 0 while none waits there.
    std::vector<int> listWaitTurn;
    int isMenuMapUnlocked = 0;
    // The income booster an advertisement granted: seconds left and its tier (minutes). It
    // outlives a restart, and the time away uses it up.
    float boostIncomeLeft = 0.0f;
    int boostIncomeMinutes = 0;

    // What outlives a sale of the company: its shares, earnings and the Shop's levels.
    CompanyState company;
};

}  // namespace qf

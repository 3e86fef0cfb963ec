#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

#include <functional>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// The ads popup: one panel per offer, each with a watch button that closes the popup and plays
// a rewarded advertisement; when the player has watched it, the reward of that offer (and only
// that one) runs. Also the game's reference income, the best pay of one finished part.
class PopupAds : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    static constexpr float kNoAdsSeconds = 3.0f;
    static constexpr double kInvestorFactor = 5.0;

    static PopupAds* Instance() { return instance.Get(); }

    // --- scene references, set by the HUD builder ---
    eng::GameObject* panelAdsSpeed = nullptr;
    eng::GameObject* panelAdsEarning = nullptr;
    eng::GameObject* panelAdsCompleteShipTesting = nullptr;
    eng::GameObject* panelAdsSpeedTest = nullptr;
    eng::Text* textEarningTime = nullptr;
    eng::GameObject* panelAdsInvestor = nullptr;
    eng::Text* textInvestorMoney = nullptr;
    // "N of M left today" of the offer shown.
    eng::Text* textLeftToday = nullptr;

    // --- what the open panel offered, kept for its watch button ---
    // Minutes of the income tier the income panel shows.
    int numEarningMinutesShown = 5;

    // --- panels ---
    void OnClickBoosterSpeed();
    void OnClickBoosterEarning();
    void OnClickAdsInvestor();
    void OnClickAdsCompleteShipTesting();
    void OnClickSpeedTest();
    // Shows the popup with every panel hidden.
    void InactiveAllPanel();
    void OnClose();

    // --- watch buttons: close the popup and play the advertisement for that offer ---
    void WatchAdsx2Speed();
    void WatchAdsx2Income();
    void OnClickWatchInvestor();
    void WatchAdsCompleteShipTest();
    void WatchAdsSpeedTest();

    // --- rewards, each run by its own offer's watched advertisement ---
    void x2SpeedBooster();
    void x2IncomeBooster(int minutes);
    void WatchInvestorSucess();
    void CompleteShipTest(eng::WeakRef<eng::GameObject> ship);
    void x2SpeedTest();

    // Shows the no-advertisement notice, which hides itself after 3 s.
    void FailToLoadAds();
    void AutoHidenPopup();

    // The highest pay of one finished part among zone 0 and the unlocked zones 1 and 2 of the
    // current map, never below 0; boosters and captains do not count.
    float GetMaxIncome() const;

    void Awake() override;
    void OnDestroy() override;

private:
    // Hides the popup and plays a rewarded advertisement that runs `reward` once if watched,
    // counted against the offer's daily limit; an offer with none left today plays nothing.
    void Watch(int limit, std::function<void()> reward);
    void ShowLeft(int offer);

    static inline eng::WeakRef<PopupAds> instance;
};

}  // namespace qf

/*
 * Runs the ads popup from the click on an offer to the payout of its reward. A click handler opens
 * the popup with one panel and what is left of that offer's day. The matching watch handler then
 * goes through Watch, which closes the popup, checks the daily limit and asks for a rewarded
 * advertisement. Its callback counts the view and pays: boosters through AdsManager, the
 * investor's money straight through the HUD.
 */
#include "game/ads/PopupAds.hpp"

#include <fmt/format.h>

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/ads/AdsDailyLimit.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/core/YardHud.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/yard/GameManager.hpp"

namespace qf {

namespace {

// Null once the HUD is gone, so the handlers need no check of their own.
eng::GameObject* PopupRoot(const eng::WeakRef<YardHud>& hud) {
    const YardHud* ui = hud.Get();
    return ui ? ui->popupAds : nullptr;
}

}  // namespace

void PopupAds::Awake() {
    instance = eng::WeakRef<PopupAds>(this);
}

void PopupAds::OnDestroy() {
    // Clears the pointer only if it still names this popup; a newer one that has already run Awake
    // stays registered.
    if (instance.Get() == this) {
        instance = eng::WeakRef<PopupAds>();
    }
}

// Must run before a handler shows its own panel: it opens the popup but hides all five panels, so
// a later call would hide the chosen one too.
void PopupAds::InactiveAllPanel() {
    Show(PopupRoot(hud), true);
    for (eng::GameObject* panel : {panelAdsSpeed, panelAdsEarning, panelAdsCompleteShipTesting,
                                   panelAdsSpeedTest, panelAdsInvestor}) {
        Show(panel, false);
    }
}

void PopupAds::OnClose() {
    Show(PopupRoot(hud), false);
}

void PopupAds::OnClickBoosterSpeed() {
    InactiveAllPanel();
    ShowLeft(AdsDailyLimit::kSpeed);
    Show(panelAdsSpeed, true);
}

void PopupAds::OnClickBoosterEarning() {
    InactiveAllPanel();
    ShowLeft(AdsDailyLimit::kIncome);
    Show(panelAdsEarning, true);
    const AdsManager* ads = AdsManager::Instance();
    // Remembers the tier the player is shown, because AdsManager's offer can move on while the
    // panel is open. Without a manager it falls back to 120.
    numEarningMinutesShown = ads ? ads->numBoosterIncomeActive : AdsManager::kIncomeTierShort;
    if (textEarningTime) {
        // Whole hours read as hours: 180 % 60 is 0, so 180 gives "3 hours", while 90 would give
        // "90 minutes".
        textEarningTime->text = numEarningMinutesShown % 60 == 0
                                    ? fmt::format("{} hours", numEarningMinutesShown / 60)
                                    : fmt::format("{} minutes", numEarningMinutesShown);
    }
}

void PopupAds::OnClickAdsInvestor() {
    InactiveAllPanel();
    ShowLeft(AdsDailyLimit::kInvestor);
    Show(panelAdsInvestor, true);
    if (textInvestorMoney) {
        textInvestorMoney->text =
            "+" + UnitConverter::ConvertDown(static_cast<double>(GetMaxIncome()) * kInvestorFactor);
    }
    // The figure goes as soon as the panel opens, whether or not the advertisement is then
    // watched.
    if (AdsManager* ads = AdsManager::Instance()) {
        Show(ads->investorAdsObject, false);
    }
}

void PopupAds::OnClickAdsCompleteShipTesting() {
    InactiveAllPanel();
    ShowLeft(AdsDailyLimit::kCompleteTest);
    Show(panelAdsCompleteShipTesting, true);
}

void PopupAds::OnClickSpeedTest() {
    InactiveAllPanel();
    ShowLeft(AdsDailyLimit::kSpeedTest);
    Show(panelAdsSpeedTest, true);
}

void PopupAds::ShowLeft(int offer) {
    if (textLeftToday) {
        textLeftToday->text =
            AdsDailyLimit::LeftText(GetEngine(), static_cast<AdsDailyLimit::Offer>(offer));
    }
}

// The popup closes before any check, so it is shut on every way out. A spent limit ends silently;
// a missing wrapper shows the no-ads notice and counts nothing.
void PopupAds::Watch(int limit, std::function<void()> reward) {
    Show(PopupRoot(hud), false);
    const auto offer = static_cast<AdsDailyLimit::Offer>(limit);
    // The day's advertisements of this offer are spent: it pays nothing more today.
    if (AdsDailyLimit::Left(GetEngine(), offer) <= 0) {
        return;
    }
    AdWrapper* ads = AdWrapper::Instance();
    if (!ads) {
        FailToLoadAds();
        return;
    }
    // The callback holds the engine and not this popup, which may be gone when the advertisement
    // ends.
    eng::Engine* engine = &GetEngine();
    ads->ShowRewardedAdPlz([engine, offer, reward = std::move(reward)] {
        // Counted before the reward runs, so the view uses up one of the day's even if the reward
        // then finds no popup.
        AdsDailyLimit::Count(*engine, offer);
        reward();
    });
}

// Each reward looks the popup up again: the advertisement ends many frames later.
void PopupAds::WatchAdsx2Speed() {
    Watch(AdsDailyLimit::kSpeed, [] {
        if (PopupAds* popup = Instance()) {
            popup->x2SpeedBooster();
        }
    });
}

void PopupAds::WatchAdsx2Income() {
    // Copied at the click: opening the earning panel again would overwrite the field while the
    // advertisement runs.
    const int minutes = numEarningMinutesShown;
    Watch(AdsDailyLimit::kIncome, [minutes] {
        if (PopupAds* popup = Instance()) {
            popup->x2IncomeBooster(minutes);
        }
    });
}

void PopupAds::OnClickWatchInvestor() {
    Watch(AdsDailyLimit::kInvestor, [] {
        if (PopupAds* popup = Instance()) {
            popup->WatchInvestorSucess();
        }
    });
}

void PopupAds::WatchAdsCompleteShipTest() {
    GetLog().Write("watch ads complete ship test");
    const AdsManager* manager = AdsManager::Instance();
    // Taken before the advertisement, so the reward stays tied to this ship even if another is
    // under test by the end. The weak reference does not keep the ship alive.
    eng::WeakRef<eng::GameObject> ship =
        manager ? manager->ShipUnderTest() : eng::WeakRef<eng::GameObject>();
    Show(PopupRoot(hud), false);
    GetLog().Write("active false");
    Watch(AdsDailyLimit::kCompleteTest, [ship] {
        if (PopupAds* popup = Instance()) {
            popup->CompleteShipTest(ship);
        }
    });
}

void PopupAds::WatchAdsSpeedTest() {
    Watch(AdsDailyLimit::kSpeedTest, [] {
        if (PopupAds* popup = Instance()) {
            popup->x2SpeedTest();
        }
    });
}

void PopupAds::x2SpeedBooster() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ActivateBoosterSpeed();
    }
}

void PopupAds::x2IncomeBooster(int minutes) {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ActivateBoosterIncome(minutes);
    }
}

void PopupAds::WatchInvestorSucess() {
    if (YardHud* ui = hud.Get()) {
        // Worked out from the maximum income at payout, not from the text in the panel.
        ui->AddMoney(static_cast<double>(GetMaxIncome()) * kInvestorFactor);
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayReward();
        }
    }
}

void PopupAds::CompleteShipTest(eng::WeakRef<eng::GameObject> ship) {
    GetLog().Write("call complete test");
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ActivateBoosterCompleteShipTest(std::move(ship));
    }
    GetLog().Write("ActivateBoosterCompleteShipTest");
}

void PopupAds::x2SpeedTest() {
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->ActivateBoosterSpeedTest();
    }
}

void PopupAds::FailToLoadAds() {
    const YardHud* ui = hud.Get();
    Show(ui ? ui->popupNoads : nullptr, true);
    // Takes the notice down again after kNoAdsSeconds.
    Invoke("AutoHidenPopup", kNoAdsSeconds, [this] { AutoHidenPopup(); });
}

void PopupAds::AutoHidenPopup() {
    const YardHud* ui = hud.Get();
    Show(ui ? ui->popupNoads : nullptr, false);
}

float PopupAds::GetMaxIncome() const {
    const GameManager* game = GameManager::Instance();
    // Without a GameManager the income is 0, so the investor shows and pays nothing.
    return game ? game->GetMaxIncome() : 0.0f;
}

}  // namespace qf

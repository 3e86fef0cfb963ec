#pragma once
#include <array>
#include <string>
#include <vector>

namespace eng {
class Component;
class GameObject;
class ParticleEffect;
class Text;
}  // namespace eng

namespace qf {

// What the yard's features see of its head-up display: the popups and effects they show, the
// zone upgrade table it keeps, and the money they pay and spend through it (its counter runs).
// The HUD manager implements it; the features are handed it, so they never include the HUD.
class YardHud {
public:
    static constexpr int kZones = 3;

    // --- scene references, set by the HUD builder ---
    eng::GameObject* cameraObject = nullptr;
    eng::GameObject* canvasUIObject = nullptr;
    eng::GameObject* popupSetting = nullptr;
    eng::GameObject* popupLevelUp = nullptr;
    eng::GameObject* popupNoads = nullptr;
    eng::GameObject* popupEarning = nullptr;
    eng::GameObject* popupCaptain = nullptr;
    eng::GameObject* popupUpgrade = nullptr;
    eng::GameObject* popupSessionReward = nullptr;
    eng::GameObject* popupExit = nullptr;
    eng::GameObject* popupMap = nullptr;
    eng::GameObject* popupShop = nullptr;
    eng::GameObject* popupSaleUpgrade = nullptr;
    eng::GameObject* popupManager = nullptr;
    eng::GameObject* popupAds = nullptr;
    eng::GameObject* buttonMapLock = nullptr;
    eng::Text* textMapUnlocked = nullptr;
    eng::GameObject* panelEffect = nullptr;
    std::array<eng::ParticleEffect*, kZones> listUpgradeEffects{};
    eng::ParticleEffect* effMoneyUI = nullptr;
    eng::ParticleEffect* effGiftBlastUI = nullptr;
    // The yard camera's zoom (orthographic size) and its zoom on a zone shown in the popup.
    float zoomYard = 5.0f;
    float zoomZone = 7.0f;

    // --- the table it shows ---
    // The reward the level-up popup shows, paid by its collects.
    double levelRewardOffered = 0.0;
    // Per zone of the current map, what one finished part pays before multipliers.
    std::vector<double> listIncome{0.0, 0.0, 0.0};
    // Upgrade levels of the current map's zones, [zone][kind].
    std::vector<std::vector<int>> listListUpgradeLevel;

    // --- money, with the counter and the views that follow it ---
    // The player's money now.
    virtual double Money() const = 0;
    virtual void AddMoney(double money) = 0;
    virtual void SpendMoney(double money) = 0;
    // Pays one finished part of the zone with a coin flying up from the target.
    virtual void InitMoney(eng::GameObject* target, int zone) = 0;
    // Pays amount with a coin flying up from target; a part's small coin sound unless the
    // caller plays a sound of its own.
    virtual void PayWithCoin(eng::GameObject* target, double amount, float coinScale,
                             bool coinSound = true) = 0;

    // --- views ---
    // Recomputes every upgrade row's level, count, price and buttons.
    virtual void RefreshUI() = 0;
    virtual void ProgressLevelUp() = 0;
    virtual float LevelBarFill() const = 0;
    virtual void ShowOfflineIncome(const std::string& amount) = 0;
    // Shows the no-advertisement notice, which hides itself after a while.
    virtual void FailToLoadAds() = 0;
    // Moves the yard camera to a zone's view (0..2) and zooms in.
    virtual void ChangeCameraZonePos(int zone) = 0;
    virtual void OnClickHome() = 0;
    // The component that runs routines which must outlive a hidden popup.
    virtual eng::Component& RoutineOwner() = 0;

protected:
    YardHud() = default;
    YardHud(const YardHud&) = default;
    YardHud& operator=(const YardHud&) = default;
    ~YardHud() = default;
};

}  // namespace qf

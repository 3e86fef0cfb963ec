#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <string>
#include <vector>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// The yard's head-up display and the player's money.
class GameUIManager : public eng::Component {
public:
    // The yard's instance while its scene runs, else null.
    static GameUIManager* Instance() { return instance.Get(); }

    // The player's money (loaded and saved by DataManager).
    double moneyTotal = 0.0;
    // A stored amount raised by the earning upgrade; no payment reads it.
    double moneyPerPart = 0.0;
    // Upgrade levels of the current map's zones, [zone][kind] with kinds 0 earning, 1 speed,
    // 2 workers.
    std::vector<std::vector<int>> listListUpgradeLevel;
    // Per zone of the current map, what one finished part pays before multipliers.
    std::vector<double> listIncome{0.0, 0.0, 0.0};
    // The offline-income popup and its amount label.
    eng::GameObject* popupEarning = nullptr;
    eng::Text* offlineIncome = nullptr;

    // Fill of the HUD level bar, 0..1: the experience that a save keeps.
    float LevelBarFill() const { return levelBarFill; }
    void SetLevelBarFill(float fill) { levelBarFill = fill; }

    // Money changes, kept within 0 and the largest float, at float precision.
    void AddMoney(double money);
    void SpendMoney(double money);
    // Pays one finished part of the zone with a coin text flying up from the target.
    void InitMoney(eng::GameObject* target, int zone);
    // Shows the offline-income popup with its amount.
    void ShowOfflineIncome(const std::string& amount);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline eng::WeakRef<GameUIManager> instance;
    float levelBarFill = 0.0f;
};

}  // namespace qf

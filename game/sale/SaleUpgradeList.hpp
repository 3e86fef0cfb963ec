#pragma once
#include "engine/scene/Prefab.hpp"
#include "engine/ui/Sprite.hpp"

#include <array>
#include <string>
#include <vector>

namespace eng {
class Button;
class Engine;
class GameObject;
class ParticleEffect;
}  // namespace eng

namespace qf {

class DataManager;
class UpgradeController;

// The sale yard's two upgrade rows (0 sale price, 1 test speed) of the current map: what the
// next press of each buys and what it costs with the money at hand.
class SaleUpgradeList {
public:
    static constexpr int kRows = 2;
    static constexpr int kSalePrice = 0;
    static constexpr int kTestSpeed = 1;
    // Local y of row r under the panel: 210 × r − 150.
    static constexpr float kRowStep = 210.0f;
    static constexpr float kFirstRowY = -150.0f;

    // --- scene references, set by the popup's builder ---
    eng::Prefab upgradeItemTemplate;
    // The sliding panel that holds the rows.
    eng::GameObject* panelUpgrade = nullptr;
    std::array<eng::Sprite, kRows> listSpriteIcon{};
    std::array<std::string, kRows> listTitle{};
    eng::GameObject* buttonClose = nullptr;
    eng::ParticleEffect* effectUpgrade = nullptr;
    eng::GameObject* panelEffect = nullptr;

    // --- state ---
    // Per row, the level shown; raised with the saved level, so the two stay equal.
    std::vector<int> listUpgradeLevel;
    std::vector<UpgradeController*> listUpgrade;
    // From the end of the slide-in to the end of the slide-out.
    bool isOpen = false;

    // Creates the two rows from the map's saved levels (once).
    void Init(eng::Engine& engine, const DataManager& data, int map);
    // Every row's level, count, price and buttons for the money at hand.
    void Refresh(const DataManager& data, int map, double money);
    // The price of `number` levels of row i from its level on; the row then offers that many.
    float GetUpgradeCost(const DataManager& data, int map, int number, int i);
    // The price of as many of the next `number` levels of row i as the money pays for (0 if
    // none); the row offers the affordable count when it is fewer.
    float GetMaxUpgradeCost(const DataManager& data, int map, int number, int i, double money);
    // Rows of the sheet behind row i.
    static int SheetRows(const DataManager& data, int i);
    // The saved level of row i on the map.
    static int SavedLevel(const DataManager& data, int map, int i);

private:
    static const std::vector<std::vector<float>>* PriceList(const DataManager& data, int i);
    UpgradeController* Row(int i) const;
};

}  // namespace qf

/*
 * Builds the sale upgrade rows once and then keeps their level, count, price and effect text in
 * step with the money at hand. Init copies the saved levels and wires the buttons; Refresh then
 * walks the rows, asks GetMaxUpgradeCost for the largest purchase the money covers, and falls back
 * to the price of one level when that is nothing. The two cost methods also write the count into
 * the row, so the order of calls inside Refresh matters.
 */
#include "game/sale/SaleUpgradeList.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/Show.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/upgrades/UpgradeController.hpp"
#include "game/upgrades/UpgradeEffect.hpp"
#include "game/upgrades/UpgradePricing.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

std::string CountText(int count) {
    return fmt::format("x{} lvl", count);
}

}  // namespace

// Gives 0 while the sheets are not loaded, which Refresh turns into no levels left.
int SaleUpgradeList::SheetRows(const DataManager& data, int i) {
    if (!data.upgradeDatas) {
        return 0;
    }
    return static_cast<int>(i == kSalePrice ? data.upgradeDatas->Upgrade_Income_Test.size()
                                            : data.upgradeDatas->Upgrade_Speed_Test.size());
}

// A map without a saved entry counts as level 1.
int SaleUpgradeList::SavedLevel(const DataManager& data, int map, int i) {
    const std::vector<int>& levels =
        i == kSalePrice ? data.state.listLevelSalePrice : data.state.listLevelSaleSpeed;
    return map >= 0 && map < static_cast<int>(levels.size()) ? levels[static_cast<size_t>(map)] : 1;
}

const std::vector<std::vector<float>>* SaleUpgradeList::PriceList(const DataManager& data, int i) {
    return i == kSalePrice ? &data.listSalePriceCost : &data.listSaleSpeedCost;
}

UpgradeController* SaleUpgradeList::Row(int i) const {
    return i >= 0 && i < static_cast<int>(listUpgrade.size()) ? listUpgrade[static_cast<size_t>(i)]
                                                              : nullptr;
}

void SaleUpgradeList::Init(eng::Engine& engine, const DataManager& data, int map) {
    if (!listUpgrade.empty()) {
        return;
    }
    // The order must match kSalePrice 0 and kTestSpeed 1, since the row index picks the level. The
    // levels are filled before the template check, so costs can be computed even when no rows can
    // be built.
    listUpgradeLevel = {SavedLevel(data, map, kSalePrice), SavedLevel(data, map, kTestSpeed)};
    if (!upgradeItemTemplate || !panelUpgrade) {
        return;
    }
    for (int r = 0; r < kRows; ++r) {
        eng::GameObject* item = engine.Instantiate(upgradeItemTemplate, &panelUpgrade->transform);
        // Row 0 sits at y -150 and row 1 at 60.
        item->transform.localPosition = {0.0f, kRowStep * static_cast<float>(r) + kFirstRowY, 0.0f};
        auto* row = item->GetComponent<UpgradeController>();
        if (!row) {
            continue;
        }
        row->idUpgrade = r;
        row->zone = -1;
        if (row->buttonUpgrade) {
            // Clearing first leaves the sale handler as the button's one listener, whatever the
            // template brought along.
            row->buttonUpgrade->onClick.RemoveAllListeners();
            row->buttonUpgrade->onClick.AddListener([row] { row->OnClickUpgradeSale(); });
        }
        if (row->icon) {
            row->icon->sprite = listSpriteIcon[static_cast<size_t>(r)];
            row->icon->SetNativeSize();
        }
        if (row->textTitle) {
            row->textTitle->text = listTitle[static_cast<size_t>(r)];
        }
        if (row->textLevel) {
            row->textLevel->text = fmt::format("Lv {}", listUpgradeLevel[static_cast<size_t>(r)]);
        }
        // The sale rows have no workers' bar nor the zone rows' indicator.
        Show(row->progressObject, false);
        Show(row->imageUp, false);
        listUpgrade.push_back(row);
    }
}

// Asking for a price also changes the row's count and label, even when the level index is out of
// range and the result is 0.
float SaleUpgradeList::GetUpgradeCost(const DataManager& data, int map, int number, int i) {
    if (UpgradeController* row = Row(i)) {
        row->numUpgrade = number;
        if (row->textNumUpgrade) {
            row->textNumUpgrade->text = CountText(number);
        }
    }
    if (i < 0 || i >= static_cast<int>(listUpgradeLevel.size())) {
        return 0.0f;
    }
    return UpgradePricing::UpgradeCost(*PriceList(data, i), map,
                                       listUpgradeLevel[static_cast<size_t>(i)], number);
}

float SaleUpgradeList::GetMaxUpgradeCost(const DataManager& data, int map, int number, int i,
                                         double money) {
    if (i < 0 || i >= static_cast<int>(listUpgradeLevel.size())) {
        return 0.0f;
    }
    // Both rows sum from their own level on: ten levels cost ten prices.
    int affordable = 0;
    const float sum = UpgradePricing::MaxUpgradeCost(*PriceList(data, i), map,
                                                     listUpgradeLevel[static_cast<size_t>(i)],
                                                     number, money, affordable);
    UpgradeController* row = Row(i);
    // The row is left alone when the whole number is affordable, so the caller must have set its
    // count beforehand. With money for 3 of 10 levels the row changes to 3.
    if (row && affordable < number) {
        row->numUpgrade = affordable;
        if (row->textNumUpgrade) {
            row->textNumUpgrade->text = CountText(affordable);
        }
    }
    return sum;
}

void SaleUpgradeList::Refresh(const DataManager& data, int map, double money) {
    const int n = data.state.numUpgrade;
    for (int r = 0; r < static_cast<int>(listUpgrade.size()); ++r) {
        UpgradeController* row = listUpgrade[static_cast<size_t>(r)];
        if (!row || r >= static_cast<int>(listUpgradeLevel.size())) {
            continue;
        }
        const int level = listUpgradeLevel[static_cast<size_t>(r)];
        const int rows = SheetRows(data, r);
        // The last sheet row is the top level: with 50 rows and level 45, 4 levels are left. The
        // floor at 0 covers a missing sheet.
        const int left = std::max(0, rows - 1 - level);
        if (row->textLevel) {
            row->textLevel->text = fmt::format("Lv {}", level);
        }
        // The chosen count has to be in place before GetMaxUpgradeCost, which lowers it only when
        // the money falls short.
        row->numUpgrade = n;
        if (row->textNumUpgrade) {
            row->textNumUpgrade->text = CountText(n);
        }
        const int number = std::min(n, left);
        const float most = GetMaxUpgradeCost(data, map, number, r, money);
        if (most > 0.0f) {
            row->cost = most;
            // A count still equal to n means the money did not lower it. With n 10 and 4 levels
            // left, the row would still say 10, so it is cut to 4; had the money covered just 2,
            // the row would already say 2.
            if (left < n && row->numUpgrade == n) {
                // Every remaining level was affordable.
                row->numUpgrade = number;
                if (row->textNumUpgrade) {
                    row->textNumUpgrade->text = CountText(number);
                }
            }
        } else {
            // Nothing is affordable or left to buy, so the row shows the price of a single level,
            // and its count goes back from 0 to 1.
            row->cost = GetUpgradeCost(data, map, 1, r);
        }
        // The second argument turns true at the last sheet row: level 49 of 50 rows.
        row->ShowOffer(money, level >= rows - 1);
        if (row->textEffect && data.upgradeDatas) {
            // The effect text comes last because it depends on the count settled above.
            row->textEffect->text = UpgradeEffect::SaleText(
                *data.upgradeDatas, data, r == kSalePrice, map, level, row->numUpgrade);
        }
    }
}

}  // namespace qf

/*
 * Prices runs of consecutive upgrade levels for one zone. RowOffer caps the asked amount at the
 * levels left, lets MaxUpgradeCost walk the prices against the money, and falls back to
 * UpgradeCost for a single level. Each lookup goes through Price, which answers 0 outside the
 * table, so the loops need no bounds checks of their own.
 */
#include "game/upgrades/UpgradePricing.hpp"

#include <algorithm>
#include <cstddef>

namespace qf {

namespace {

float Price(const UpgradePricing::PriceList& prices, int g, int level) {
    if (level < 0 || static_cast<size_t>(level) >= prices.size()) {
        return 0.0f;
    }
    const std::vector<float>& row = prices[static_cast<size_t>(level)];
    return g >= 0 && static_cast<size_t>(g) < row.size() ? row[static_cast<size_t>(g)] : 0.0f;
}

}  // namespace

float UpgradePricing::UpgradeCost(const PriceList& prices, int g, int level, int number) {
    float sum = 0.0f;
    for (int k = 0; k < number; ++k) {
        sum += Price(prices, g, level + k);
    }
    return sum;
}

float UpgradePricing::MaxUpgradeCost(const PriceList& prices, int g, int level, int number,
                                     double money, int& affordable) {
    float sum = 0.0f;
    for (int k = 0; k < number; ++k) {
        const float next = sum + Price(prices, g, level + k);
        if (static_cast<double>(next) > money) {
            affordable = k;
            return sum;
        }
        sum = next;
    }
    affordable = number;
    return sum;
}

UpgradePricing::Offer UpgradePricing::RowOffer(const PriceList& prices, int g, int level, int rows,
                                               int q, double money) {
    // With 10 rows and level 7, left is 2: the steps 7 to 8 and 8 to 9, as row 9 is the last
    // reachable level.
    const int left = std::max(0, rows - 1 - level);
    const int number = std::min(q, left);
    int affordable = 0;
    const float most = MaxUpgradeCost(prices, g, level, number, money, affordable);
    if (most > 0.0f) {
        return Offer{affordable, most};
    }
    return Offer{1, UpgradeCost(prices, g, level, 1)};
}

}  // namespace qf

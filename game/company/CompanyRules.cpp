/*
 * Holds the shop's table and the arithmetic of shares, prices and upgrade effects, with no state
 * of its own: callers pass in a CompanyState, and Buy is the one function that changes it. Levels
 * go through Level, which bounds them by the table, before they reach a price or an effect.
 */
#include "game/company/CompanyRules.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr int kBaseOfflineCap = 6 * 3600;
constexpr int kOfflineStep = 2 * 3600;

const CompanyRules::ShopRow kRows[CompanyState::kShopItems] = {
    {"Quick hands", "Zones work 10% faster a level", 5, 1.5, 15},
    {"Night shift", "2 h more pay away a level", 4, 1.6, 9},
    {"Head start", "One more workshop a level", 20, 4.0, 2},
    {"Test track", "Tests run 25% faster a level", 3, 1.5, 12},
};

// An unknown item counts as level 0, and a stored level above the table's top counts as the top,
// so effects stay within their limits whatever the save holds.
int Level(const CompanyState& company, int item) {
    return item >= 0 && item < CompanyState::kShopItems
               ? std::clamp(company.shopLevels[static_cast<size_t>(item)], 0, kRows[item].maxLevel)
               : 0;
}

}  // namespace

const CompanyRules::ShopRow& CompanyRules::Row(int item) {
    return kRows[std::clamp(item, 0, CompanyState::kShopItems - 1)];
}

int CompanyRules::SharesWorth(double lifetimeEarnings) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(lifetimeEarnings > 0.0)) {
        return 0;
    }
    const double shares = std::floor(std::sqrt(lifetimeEarnings / kShareUnit));
    // The bound keeps the cast within int for huge earnings. Below it, 4.0e11 earned is worth 2
    // shares, and 8.9e11 still 2.
    return static_cast<int>(std::min(shares, 1.0e9));
}

int CompanyRules::SharesOnSale(const CompanyState& company) {
    // Earnings are counted over all sales, so shares already taken are subtracted: worth 9 with 5
    // taken leaves 4. Zero is the floor.
    return std::max(0, SharesWorth(company.lifetimeEarnings) - company.sharesEarned);
}

bool CompanyRules::CanSell(const CompanyState& company, int mapsUnlocked) {
    return mapsUnlocked >= kMapsOpenToSell && SharesOnSale(company) >= kMinSharesForSale;
}

double CompanyRules::IncomeFactorWith(int shares) {
    CompanyState company;
    company.sharesEarned = shares;
    return company.IncomeFactor();
}

int CompanyRules::Price(int item, int level) {
    if (item < 0 || item >= CompanyState::kShopItems || level >= Row(item).maxLevel) {
        return 0;
    }
    const ShopRow& row = Row(item);
    // Rounded up to whole shares: base 5 with growth 1.5 costs 5, then 7.5 as 8, then 11.25 as 12.
    // The tiny subtraction stops a floating-point excess over a whole number from adding a share.
    return static_cast<int>(
        std::ceil(row.basePrice * std::pow(row.priceGrowth, std::max(0, level)) - 1e-9));
}

bool CompanyRules::CanBuy(const CompanyState& company, int item) {
    const int price = Price(item, Level(company, item));
    // A price of 0 means the top level or an unknown item, so it has to be refused before the
    // balance is compared.
    return price > 0 && company.SharesToSpend() >= price;
}

bool CompanyRules::Buy(CompanyState& company, int item) {
    if (!CanBuy(company, item)) {
        return false;
    }
    // Charged before the level rises, since the price depends on the level being left.
    company.sharesSpent += Price(item, Level(company, item));
    ++company.shopLevels[static_cast<size_t>(item)];
    return true;
}

float CompanyRules::ZoneSpeedFactor(const CompanyState& company) {
    return 1.0f + 0.1f * static_cast<float>(Level(company, kQuickHands));
}

int CompanyRules::OfflineCapSeconds(const CompanyState& company) {
    return kBaseOfflineCap + kOfflineStep * Level(company, kNightShift);
}

int CompanyRules::ZonesOpenAfterSale(const CompanyState& company) {
    // Level 0 gives one workshop, level 1 two and level 2 three.
    return std::min(3, 1 + Level(company, kHeadStart));
}

float CompanyRules::TestSpeedFactor(const CompanyState& company) {
    return 1.0f + 0.25f * static_cast<float>(Level(company, kTestTrack));
}

std::string CompanyRules::EffectText(const CompanyState& company, int item) {
    // Before the first level the row says what a level gives.
    if (Level(company, item) == 0) {
        return Row(item).effect;
    }
    switch (item) {
        case kQuickHands:
            return fmt::format("Zones work {}% faster", Level(company, item) * 10);
        case kNightShift:
            return fmt::format("Pays up to {} h away", OfflineCapSeconds(company) / 3600);
        case kHeadStart:
            return ZonesOpenAfterSale(company) == 1
                       ? std::string("Starts with one workshop")
                       : fmt::format("Starts with {} workshops", ZonesOpenAfterSale(company));
        case kTestTrack:
            return fmt::format("Tests run {}% faster", Level(company, item) * 25);
        default:
            return std::string();
    }
}

}  // namespace qf

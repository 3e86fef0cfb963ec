#pragma once
#include "game/core/CompanyState.hpp"

#include <string>

namespace qf {

// The rules of selling the company and of the Shop: shares grow with the square root of the
// money earned, each share adds a few percent to all income, and the Shop's upgrades are
// bought with shares at prices that rise a level.
class CompanyRules {
public:
    enum ShopItem { kQuickHands, kNightShift, kHeadStart, kTestTrack };

    // The money earned in all that brings the first share; n shares take n² times as much.
    static constexpr double kShareUnit = 1.0e11;
    // A sale must bring at least this many shares.
    static constexpr int kMinSharesForSale = 1;
    // The map whose opening allows a sale (map 1, the second).
    static constexpr int kMapsOpenToSell = 2;

    struct ShopRow {
        const char* name;
        // What one level gives, for the row's text.
        const char* effect;
        int basePrice;
        double priceGrowth;
        int maxLevel;
    };
    static const ShopRow& Row(int item);

    // Shares that all the money earned so far is worth: ⌊√(earned / unit)⌋.
    static int SharesWorth(double lifetimeEarnings);
    // The shares a sale now would bring (those not yet taken by earlier sales).
    static int SharesOnSale(const CompanyState& company);
    static bool CanSell(const CompanyState& company, int mapsUnlocked);
    // The income factor that `shares` shares give.
    static double IncomeFactorWith(int shares);

    // Price in shares of the item's next level (0 at its top level).
    static int Price(int item, int level);
    static bool CanBuy(const CompanyState& company, int item);
    // Spends the shares and raises the level; false when it cannot be bought.
    static bool Buy(CompanyState& company, int item);

    // What each Shop upgrade does at its level.
    static float ZoneSpeedFactor(const CompanyState& company);   // 1 + 10 % a level
    static int OfflineCapSeconds(const CompanyState& company);   // 6 h + 2 h a level
    static int ZonesOpenAfterSale(const CompanyState& company);  // 1 + a level (at most 3)
    static float TestSpeedFactor(const CompanyState& company);   // 1 + 25 % a level

    // The row's effect now, as its text says it ("+20% zone speed", "8 h away").
    static std::string EffectText(const CompanyState& company, int item);
};

}  // namespace qf

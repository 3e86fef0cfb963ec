#pragma once
#include <array>

namespace qf {

// What the player keeps across sales of the company: every share the sales brought, those
// spent in the Shop, the money earned since the first start (which the shares are counted
// from) and the level of each Shop upgrade.
struct CompanyState {
    static constexpr int kShopItems = 4;
    // Percent of all income each share earned adds.
    static constexpr double kSharePercent = 2.0;

    // All money ever earned at par (see Earn), every sale of the company included.
    double lifetimeEarnings = 0.0;
    // Shares the sales brought in all; every one adds to all income for good.
    int sharesEarned = 0;
    // Shares spent in the Shop (they keep their income bonus).
    int sharesSpent = 0;
    int sales = 0;
    std::array<int, kShopItems> shopLevels{};

    int SharesToSpend() const { return sharesEarned - sharesSpent; }
    // All income is multiplied by this: 1 + 2 % for every share earned.
    double IncomeFactor() const {
        return 1.0 + kSharePercent / 100.0 * (sharesEarned > 0 ? sharesEarned : 0);
    }
    // Counts money that came in, at par: what it would have been without the shares' bonus,
    // so the shares measure how far the yard got, not how much the bonus already paid (which
    // would feed on itself sale after sale).
    void Earn(double money) {
        if (money > 0.0) {
            lifetimeEarnings += money / IncomeFactor();
        }
    }
};

}  // namespace qf

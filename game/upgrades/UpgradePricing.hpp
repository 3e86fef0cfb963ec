#pragma once
#include <vector>

namespace qf {

// The price rules of an upgrade row: what the next levels cost and how many of them a press
// buys with the money at hand. A price list is indexed [level][global zone], its entry at level
// L being the price of going from L to L + 1.
class UpgradePricing {
public:
    using PriceList = std::vector<std::vector<float>>;

    // What a row offers: the levels the next press buys and their price.
    struct Offer {
        int count = 1;
        double cost = 0.0;
    };

    // The float sum of the prices of `number` levels from `level` on.
    static float UpgradeCost(const PriceList& prices, int g, int level, int number);

    // Adds the next prices in turn; as soon as the running sum exceeds `money` at the k-th, the
    // result is the sum of the first k and `affordable` is k. When all `number` are affordable
    // the result is their total and `affordable` is `number`.
    static float MaxUpgradeCost(const PriceList& prices, int g, int level, int number, double money,
                                int& affordable);

    // The row's offer at `level` of a sheet of `rows` rows for buy amount q: as many of the next
    // q levels (at most those left) as the money pays for, or the single next level, priced,
    // when not even one is affordable (or when every price is 0).
    static Offer RowOffer(const PriceList& prices, int g, int level, int rows, int q, double money);
};

}  // namespace qf

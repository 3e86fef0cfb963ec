/*
 * Moves a CompanyState to and from the store under one set of key names. Read and Write must agree
 * on each name, or a value would fall back to its default on loading.
 */
#include "game/core/CompanyKeys.hpp"

#include "engine/store/KeyValueStore.hpp"
#include "game/core/CompanyState.hpp"
#include "game/core/SavedMoney.hpp"
#include "game/core/SavedValueReader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace qf {

namespace {

constexpr int kAny = std::numeric_limits<int>::max();

std::string ShopKey(int item) {
    return fmt::format("shopLevel{}", item);
}

}  // namespace

void CompanyKeys::Read(SavedValueReader& read, const eng::KeyValueStore& store,
                       CompanyState& company) {
    company = CompanyState{};
    // The default is 0, so a save from before any earnings were counted starts with none.
    company.lifetimeEarnings =
        SavedMoney::Read(read, store, "companyEarned", 0.0, std::numeric_limits<float>::max());
    company.sharesEarned = read.Int("companyShares", 0, 0, kAny);
    // Bounded by the shares earned, so those must be read first; against the fresh state's value
    // the limit would be wrong.
    company.sharesSpent = read.Int("companySharesSpent", 0, 0, company.sharesEarned);
    company.sales = read.Int("companySales", 0, 0, kAny);
    for (int i = 0; i < CompanyState::kShopItems; ++i) {
        // No top level is applied here: CompanyRules bounds the level by its own table when it is
        // used.
        company.shopLevels[static_cast<size_t>(i)] = read.Int(ShopKey(i), 0, 0, kAny);
    }
}

void CompanyKeys::Write(eng::KeyValueStore& store, const CompanyState& company) {
    SavedMoney::Write(store, "companyEarned", company.lifetimeEarnings);
    store.SetInt("companyShares", company.sharesEarned);
    store.SetInt("companySharesSpent", company.sharesSpent);
    store.SetInt("companySales", company.sales);
    for (int i = 0; i < CompanyState::kShopItems; ++i) {
        store.SetInt(ShopKey(i), company.shopLevels[static_cast<size_t>(i)]);
    }
}

}  // namespace qf

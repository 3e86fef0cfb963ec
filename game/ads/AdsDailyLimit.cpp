/*
 * Counts watched advertisements per offer in the key-value store, beside the number of the day
 * they belong to. Left compares that day with today and only reads; Count starts a new day when
 * needed and then adds one. Without a store nothing is counted and the full limit stands.
 */
#include "game/ads/AdsDailyLimit.hpp"

#include "engine/core/DateTime.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/LocalClock.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace qf {

namespace {

constexpr const char* kDayKey = "adsDay";
constexpr long long kMsPerDay = 86'400'000;

std::string CountKey(int offer) {
    return fmt::format("adsWatched{}", offer);
}

}  // namespace

int AdsDailyLimit::Today(const eng::Engine& engine) {
    // Whole days by integer division, so the number changes at midnight of the clock's time;
    // without a clock it is day 0.
    return engine.clock ? static_cast<int>(engine.clock->Now().ToMilliseconds() / kMsPerDay) : 0;
}

int AdsDailyLimit::Left(const eng::Engine& engine, Offer offer) {
    if (offer < 0 || offer >= kCount) {
        return 0;
    }
    const int limit = kPerDay[static_cast<size_t>(offer)];
    if (!engine.store) {
        return limit;
    }
    if (engine.store->GetInt(kDayKey, -1) < Today(engine)) {
        return limit;  // a new day
    }
    // A negative stored count is taken as 0, so it cannot raise the limit.
    const int watched = std::max(0, engine.store->GetInt(CountKey(offer), 0));
    return std::max(0, limit - watched);
}

void AdsDailyLimit::Count(eng::Engine& engine, Offer offer) {
    if (!engine.store || offer < 0 || offer >= kCount) {
        return;
    }
    eng::KeyValueStore& store = *engine.store;
    const int today = Today(engine);
    if (store.GetInt(kDayKey, -1) < today) {
        // The counts are cleared before the day is written, as the new day marks them as current.
        for (int i = 0; i < kCount; ++i) {
            store.SetInt(CountKey(i), 0);
        }
        store.SetInt(kDayKey, today);
    }
    store.SetInt(CountKey(offer), std::max(0, store.GetInt(CountKey(offer), 0)) + 1);
}

std::string AdsDailyLimit::LeftText(const eng::Engine& engine, Offer offer) {
    return fmt::format("{} of {} left today", Left(engine, offer),
                       offer >= 0 && offer < kCount ? kPerDay[static_cast<size_t>(offer)] : 0);
}

}  // namespace qf

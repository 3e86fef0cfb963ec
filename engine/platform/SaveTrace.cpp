#include "engine/platform/SaveTrace.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/SummaryProvider.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace eng {

namespace {
constexpr int kZones = 6;
constexpr long long kFramesPerTick = 60;
}  // namespace

void SaveTrace::Install(Engine& engine) {
    engine.beforeCommit = [](Engine& e) {
        const long long frame = e.time.frameCount;
        if (frame % kFramesPerTick == 0) {
            // As stored: the float the save would hold.
            const float money = static_cast<float>(SummaryProvider::Collect(e).money);
            std::fputs(fmt::format("tick frame={} money={}\n", frame, money).c_str(), stdout);
        }
        if (e.store && e.store->IsDirty()) {
            long long parts = 0;
            for (int g = 0; g < kZones; ++g) {
                parts += e.store->GetInt(fmt::format("numPartCompleted{}", g), 0);
            }
            std::fputs(fmt::format("save frame={} money={} parts={}\n", frame,
                                   e.store->GetFloat("moneyTotal", 0.0f), parts)
                           .c_str(),
                       stdout);
        }
        std::fflush(stdout);
    };
}

}  // namespace eng

/*
 * Prints the money and parts a save holds beside the money the running game holds. Install reads
 * the store once for the load line, then leaves a hook in beforeCommit that reports from there on.
 * The hook's own captures remember between calls whether a yard has loaded, and the lines of one
 * call go out together.
 */
#include "engine/platform/SaveTrace.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/SummaryProvider.hpp"
#include "engine/store/KeyValueStore.hpp"

#include <fmt/format.h>

#include <cstdio>

namespace eng {

namespace {
constexpr int kZones = 6;
constexpr long long kFramesPerTick = 60;

long long SavedParts(const KeyValueStore& store) {
    long long parts = 0;
    for (int g = 0; g < kZones; ++g) {
        parts += store.GetInt(fmt::format("numPartCompleted{}", g), 0);
    }
    return parts;
}

// Output to a pipe is held in a buffer, so without the flush a killed process would lose its last
// lines.
void Print(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}
}  // namespace

void SaveTrace::Install(Engine& engine) {
    if (engine.store) {
        Print(fmt::format("load money={} parts={}\n", engine.store->GetFloat("moneyTotal", 0.0f),
                          SavedParts(*engine.store)));
    }
    engine.beforeCommit = [yardSeen = false, yardAt = -1LL](Engine& e) mutable {
        const long long frame = e.time.frameCount;
        const bool dirty = e.store && e.store->IsDirty();
        const bool tick = frame % kFramesPerTick == 0;
        // Until the yard is seen no frame may be skipped, as only the collected summary shows that
        // it has loaded.
        if (yardSeen && !dirty && !tick) {
            return;  // the figures cost a walk over every object
        }
        const GameSummary summary = SummaryProvider::Collect(e);
        // As stored: the float the save would hold.
        const float held = static_cast<float>(summary.money);
        std::string lines;
        // A yard loads at the end of a frame and reads the save as it starts, in the next one.
        if (!yardSeen && !summary.moneyText.empty()) {
            // Money text first found in frame 100 only sets yardAt; the yard line comes from frame
            // 101 at the earliest.
            if (yardAt < 0) {
                yardAt = frame;
            } else if (frame > yardAt) {
                yardSeen = true;
                lines += fmt::format("yard frame={} money={}\n", frame, held);
            }
        }
        if (tick) {
            lines += fmt::format("tick frame={} money={}\n", frame, held);
        }
        if (dirty) {
            lines += fmt::format("save frame={} money={} parts={} held={}\n", frame,
                                 e.store->GetFloat("moneyTotal", 0.0f), SavedParts(*e.store), held);
        }
        if (!lines.empty()) {
            Print(lines);
        }
    };
}

}  // namespace eng

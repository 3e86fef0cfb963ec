// The real game's road played headless: map 0 with its three zones open and ten workers each, in
// fixed frames of 1/60 s. Hulls are built, get their decor by truck and crane, are launched and
// queue for the sale yard's single test place, are tested and sold. Reports game seconds per
// wall second, and what the yard holds after one and after twenty-four game hours.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/YardSummary.hpp"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFramesPerIteration = 600;  // ten game seconds

// Resident memory of the process in megabytes (Linux).
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

// The yard of map 0 as a player has it: tutorial done, three zones open, ten workers a zone.
class Yard {
public:
    Yard() {
        engine.log.Capture(false, false);
        std::vector<eng::StoreEntry> saved = {{"tutorialStep", eng::StoreValue(4)}};
        for (int z = 0; z < 3; ++z) {
            const std::string g = std::to_string(z);
            saved.push_back({"operatorUnlock" + g, eng::StoreValue(1)});
            saved.push_back({"levelWorker" + g, eng::StoreValue(90)});  // ten workers or more
            saved.push_back({"levelSpeed" + g, eng::StoreValue(20)});
        }
        // The memory store keeps the figure about the game, not the disk.
        store = std::make_unique<eng::KeyValueStore>(std::make_unique<eng::MemoryBackend>(saved),
                                                     engine.log);
        engine.store = store.get();
        engine.clock = &clock;
        engine.presenting = false;  // as the headless game runs: nothing is drawn
        engine.random.Seed(7);
        eng::InstallInteraction(engine);
        content::RegisterScenes(engine);
        engine.LoadSceneNow(content::SceneIndex::kYardMap0);
    }

    void Run(long long frames) {
        for (long long i = 0; i < frames; ++i) {
            engine.Step(eng::Time::kFixedStep);
        }
    }

    // What the yard holds now.
    void Report(benchmark::State& state, const std::string& suffix) {
        const qf::YardSummary* summary = qf::YardSummary::Instance();
        const qf::GameManager* game = qf::GameManager::Instance();
        state.counters["objects" + suffix] = static_cast<double>(engine.ObjectCount());
        state.counters["tweens" + suffix] = static_cast<double>(engine.tweens.Count());
        state.counters["routines" + suffix] = static_cast<double>(engine.routines.Count());
        state.counters["rss_MB" + suffix] = ResidentMegabytes();
        state.counters["workers" + suffix] =
            static_cast<double>(game ? game->listWorker.size() : 0);
        state.counters["ships_launched" + suffix] =
            static_cast<double>(summary ? summary->shipsLaunched : 0);
        state.counters["ships_sold" + suffix] =
            static_cast<double>(summary ? summary->shipsSold : 0);
        state.counters["parts_built" + suffix] =
            static_cast<double>(summary ? summary->partsBuilt : 0);
    }

    eng::Engine engine;
    std::unique_ptr<eng::KeyValueStore> store;
    eng::FixedClock clock;
};

// Speed with the road running: launched ships queue at the waiting points for the test place.
void BM_YardMap0ThreeZonesTenWorkers(benchmark::State& state) {
    Yard yard;
    // Warm up past the first launches, so every zone builds, delivers and sells.
    yard.Run(10LL * 60 * kFramesPerSecond);
    long long frames = 0;
    for (auto _ : state) {
        yard.Run(kFramesPerIteration);
        frames += kFramesPerIteration;
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(frames) / kFramesPerSecond, benchmark::Counter::kIsRate);
    yard.Report(state, "");
}
BENCHMARK(BM_YardMap0ThreeZonesTenWorkers)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A whole game day: what the yard holds after its first hour and after twenty-four (nothing a
// sold ship leaves behind may pile up), and the day's speed.
void BM_YardMap0Day(benchmark::State& state) {
    for (auto _ : state) {
        Yard yard;
        yard.Run(3600LL * kFramesPerSecond);
        yard.Report(state, "_h1");
        yard.Run(23LL * 3600 * kFramesPerSecond);
        yard.Report(state, "_h24");
    }
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        24.0 * 3600.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_YardMap0Day)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

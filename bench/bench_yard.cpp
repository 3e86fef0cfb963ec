// The construction yard played headless: map 0 with its three zones open and ten workers each,
// in fixed frames of 1/60 s. Reports game seconds per wall second and the memory in use.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes/EconomyAsset.hpp"
#include "content/scenes/RegisterScenes.hpp"
#include "content/scenes/YardScene.hpp"
#include "content/yard/YardBuilder.hpp"
#include "content/yard/YardMap0.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/YardSummary.hpp"

namespace {

constexpr int kFramesPerIteration = 600;  // ten game seconds

// Stands in for the cranes, which come with the decor delivery: a hull whose parts are all
// built and whose crew has left is launched at once, so every zone keeps building.
class LaunchStandIn : public eng::Component {
public:
    void Update() override {
        qf::GameManager* game = qf::GameManager::Instance();
        for (int z = 0; game && z < qf::GameManager::kZones; ++z) {
            const qf::ShipController* ship = game->Ship(z);
            if (ship && ship->PartCount() > 0 && ship->numPartCompleted == ship->PartCount() &&
                game->listListWorker[static_cast<size_t>(z)].empty()) {
                game->MoveShip(z);
            }
        }
    }
};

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

// Index of a scene with the construction world alone: the managers and the built yard of map 0,
// without the HUD, to tell the yard's own cost from the rest of the scene's.
constexpr int kYardOnlyScene = 90;

void BuildYardOnly(eng::Engine& engine) {
    if (!qf::LoadingManager::Instance()) {
        qf::LoadingManager::CreateHolder(engine, 0);
    }
    content::YardManagers managers =
        content::BuildYardManagers(engine, content::LoadEconomyTable());
    managers.gameManager->dataManager = managers.dataManager;
    qf::YardBuilder::Build(engine, qf::YardMap0::Layout(), managers.gameManager);
    qf::YardSummary::Ensure(engine);
}

void RunYard(benchmark::State& state, int scene) {
    eng::Engine engine;
    engine.log.Capture(false, false);
    std::vector<eng::StoreEntry> saved = {{"tutorialStep", eng::StoreValue(4)}};
    for (int z = 0; z < 3; ++z) {
        const std::string g = std::to_string(z);
        saved.push_back({"operatorUnlock" + g, eng::StoreValue(1)});
        saved.push_back({"levelWorker" + g, eng::StoreValue(90)});  // ten workers or more
        saved.push_back({"levelSpeed" + g, eng::StoreValue(20)});
    }
    // The memory store keeps the figure about the game, not the disk.
    eng::KeyValueStore store(std::make_unique<eng::MemoryBackend>(saved), engine.log);
    eng::FixedClock clock;
    engine.store = &store;
    engine.clock = &clock;
    engine.random.Seed(7);
    eng::InstallInteraction(engine);
    content::RegisterScenes(engine);
    engine.scenes.Register(kYardOnlyScene, "construction world", BuildYardOnly);
    engine.LoadSceneNow(scene);
    engine.CreateGameObject("LaunchStandIn")->AddComponent<LaunchStandIn>();
    // Warm up until every zone has its full crew.
    for (int i = 0; i < 60 * 20; ++i) {
        engine.Step(eng::Time::kFixedStep);
    }
    long long frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < kFramesPerIteration; ++i) {
            engine.Step(eng::Time::kFixedStep);
        }
        frames += kFramesPerIteration;
    }
    qf::GameManager* game = qf::GameManager::Instance();
    size_t workers = game ? game->listWorker.size() : 0;
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["objects"] = static_cast<double>(engine.ObjectCount());
    state.counters["parts_built"] = static_cast<double>(qf::YardSummary::Instance()->partsBuilt);
    state.counters["rss_MB"] = ResidentMegabytes();
}
// The whole yard scene of map 0, its HUD included.
void BM_YardMap0ThreeZonesTenWorkers(benchmark::State& state) {
    RunYard(state, content::SceneIndex::kYardMap0);
}
BENCHMARK(BM_YardMap0ThreeZonesTenWorkers)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The construction world alone.
void BM_ConstructionWorldOnlyMap0(benchmark::State& state) {
    RunYard(state, kYardOnlyScene);
}
BENCHMARK(BM_ConstructionWorldOnlyMap0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();

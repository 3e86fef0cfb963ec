/*
 * Plays the real map 0 yard twice from one seed and compares the saves entry by entry. Time comes
 * from a fixed clock, storage from memory and random draws from the seeded engine, so nothing
 * outside the run can enter the result. The store, clock, seed and scenes are all set up before
 * the yard is loaded.
 */
#include "content/scenes/RegisterScenes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/physics/Interaction.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/YardSummary.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct RunResult {
    std::vector<eng::StoreEntry> save;
    long long partsBuilt = 0;
};

// The real yard of map 0, its first two zones open and a crew of three each, played headless
// from a seed for some game minutes and quit as a player would.
RunResult PlayYard(uint64_t seed, int minutes) {
    eng::Engine engine;
    engine.log.Capture(false, false);
    auto backend = std::make_unique<eng::MemoryBackend>(
        std::vector<eng::StoreEntry>{{"tutorialStep", eng::StoreValue(4)},
                                     {"operatorUnlock1", eng::StoreValue(1)},
                                     {"levelWorker0", eng::StoreValue(20)},
                                     {"levelWorker1", eng::StoreValue(20)},
                                     {"levelSpeed0", eng::StoreValue(30)}});
    // The raw pointer is taken before the move, since the store then owns the backend. It stays
    // usable as long as the store lives.
    eng::MemoryBackend* memory = backend.get();
    eng::KeyValueStore store(std::move(backend), engine.log);
    eng::FixedClock clock;
    engine.store = &store;
    engine.clock = &clock;
    engine.random.Seed(seed);
    eng::InstallInteraction(engine);
    content::RegisterScenes(engine);
    engine.LoadSceneNow(content::SceneIndex::kYardMap0);
    // Four minutes make 4 * 60 * 60 = 14400 steps.
    const int frames = minutes * 60 * 60;
    for (int i = 0; i < frames; ++i) {
        engine.Step(eng::Time::kFixedStep);
        // The clock advances with the engine by the same step, so any time read from it depends on
        // the frame number and not on the machine's speed.
        clock.Advance(eng::Time::kFixedStep);
    }
    RunResult result;
    result.partsBuilt = qf::YardSummary::Instance()->partsBuilt;
    // Quitting comes before the copy, so that whatever the game commits on quit is part of the
    // compared save.
    engine.NotifyQuit();
    for (const auto& [key, value] : memory->committed) {
        result.save.push_back({key, value});
    }
    return result;
}

TEST(YardDeterminism, TwoRunsFromOneSeedEndWithTheSameSave) {
    RunResult a = PlayYard(99, 4);
    RunResult b = PlayYard(99, 4);
    // Two runs in which nothing happened would also agree, so the test first demands real
    // progress.
    ASSERT_GT(a.partsBuilt, 20);  // the yard really worked in those minutes
    EXPECT_EQ(a.partsBuilt, b.partsBuilt);
    // The sizes must match before the loop, which uses indexes of a to read b.
    ASSERT_EQ(a.save.size(), b.save.size());
    for (size_t i = 0; i < a.save.size(); ++i) {
        EXPECT_EQ(a.save[i].key, b.save[i].key);
        EXPECT_TRUE(a.save[i].value == b.save[i].value) << a.save[i].key;
    }
}

}  // namespace

/*
 * Provides the setting that the state tests share: an engine with an in-memory store, a clock that
 * stands still, and the managers wired to one GameState. A test fills the store, calls
 * BuildManagers, loads, and may then advance play with StepSeconds. Tests look at the state
 * through the manager pointers and at saved data through the store or its backend.
 */
#pragma once
#include "content/scenes/YardScene.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FixedClock.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/MemoryBackend.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/YardState.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// An engine with a memory store and a fixed clock, and the three managers that share the
// saved state, built as a yard builds them.
struct StateFixture : testing::Test {
    StateFixture() {
        engine.log.Capture(true, false);
        engine.store = &store;
        engine.clock = &clock;
    }

    // Limits a small table would give.
    static DataManager::StateLimits SmallLimits() {
        // Fields not set here keep the defaults of StateLimits.
        DataManager::StateLimits l;
        l.maxLevelEarning = 200;
        l.maxLevelSpeed = 100;
        l.maxLevelWorker = 100;
        l.maxLevelSaleSlot = 10;
        l.maxLevelSaleSpeed = 100;
        l.maxLevelSalePrice = 200;
        l.captainCount = 12;
        return l;
    }

    // Creates the managers on the given map; DataManager runs its daily check here.
    void BuildManagers(int map = 0) {
        engine.BeginBuild();
        // The loading manager outlives a build, so a second call in the same test reuses it and
        // only changes its map.
        if (!LoadingManager::Instance()) {
            loading = LoadingManager::CreateHolder(engine, map);
        } else {
            loading = LoadingManager::Instance();
            loading->currentMap = map;
        }
        // Created first because the three managers below are given a reference to this state.
        state = &engine.CreateGameObject("GameState")->AddComponent<YardState>()->state;
        data = engine.CreateGameObject("DataManager")->AddComponent<DataManager>(*state);
        // Must be set before LoadData, which keeps levels and ids within these limits.
        data->limits = SmallLimits();
        ui = engine.CreateGameObject("GameUIManager")->AddComponent<GameUIManager>(*state);
        game = engine.CreateGameObject("GameManager")->AddComponent<GameManager>(*state);
        game->hud = ui->HudRef();
        ui->dataManager = data;
        ui->gameManager = game;
        content::WireSaveSources(*data, game, ui);
        engine.EndBuild();
    }

    void StepSeconds(double seconds) {
        // The added 0.5 rounds to the nearest frame, so a product just under 594 for 9.9 s does
        // not lose a frame.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            engine.Step(eng::Time::kFixedStep);
        }
    }

    eng::Engine engine;
    eng::Log storeLog;
    // The store takes ownership through its unique_ptr; this plain pointer stays so that tests can
    // read what was committed.
    eng::MemoryBackend* backend = new eng::MemoryBackend();
    eng::KeyValueStore store{std::unique_ptr<eng::MemoryBackend>(backend), storeLog};
    eng::FixedClock clock{eng::DateTime{2026, 3, 3, 9, 30, 0, 0}};
    // These point to the managers of the latest BuildManagers call and are null before the first.
    LoadingManager* loading = nullptr;
    GameState* state = nullptr;
    DataManager* data = nullptr;
    GameUIManager* ui = nullptr;
    GameManager* game = nullptr;
};

}  // namespace qf::test

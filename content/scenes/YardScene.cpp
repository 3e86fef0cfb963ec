#include "content/scenes/YardScene.hpp"

#include "content/scenes/EconomyAsset.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/core/economy/EcotableError.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/GameUIManager.hpp"

namespace content {

void BuildYardScene(eng::Engine& engine, int map) {
    std::shared_ptr<const qf::quayForge_Ecotable> table;
    try {
        table = LoadEconomyTable();
    } catch (const qf::EcotableError& error) {
        engine.log.Write(error.what());
        throw;
    }
    // Started without the loading scene (tools, tests): someone has to hold the current map.
    if (!qf::LoadingManager::Instance()) {
        qf::LoadingManager::CreateHolder(engine, map);
    }
    const YardManagers managers = BuildYardManagers(engine, std::move(table));
    BuildYardLayout(engine, map, managers);
}

YardManagers BuildYardManagers(eng::Engine& engine,
                               std::shared_ptr<const qf::quayForge_Ecotable> table) {
    YardManagers m;
    m.dataManager = engine.CreateGameObject("DataManager")->AddComponent<qf::DataManager>();
    m.dataManager->upgradeDatas = std::move(table);
    m.dataManager->executionOrder = qf::StartOrder::kDataManager;

    m.gameUIManager = engine.CreateGameObject("GameUIManager")->AddComponent<qf::GameUIManager>();
    m.gameUIManager->executionOrder = qf::StartOrder::kGameUIManager;

    m.gameManager = engine.CreateGameObject("GameManager")->AddComponent<qf::GameManager>();
    m.gameManager->executionOrder = qf::StartOrder::kGameManager;
    return m;
}

void BuildYardLayout(eng::Engine& /*engine*/, int /*map*/, const YardManagers& /*managers*/) {
    // The yard content of each map is laid out here by its own builder.
}

}  // namespace content

/*
 * Builds the managers of a small yard by hand and gives tests short ways to reach them.
 * BuildManagers creates the state first, since the data, UI and game managers are all constructed
 * on that one GameState, then links them to each other once they exist. The accessors don't use
 * the returned Managers; they ask each class for its Instance(), so they work the same however the
 * yard was made.
 */
#include "tests/support/GameFixture.hpp"

#include "content/scenes/YardScene.hpp"
#include "content/yard/WorkerTemplate.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/core/YardState.hpp"
#include "game/core/economy/quayForge_Ecotable.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/yard/GameManager.hpp"

#include <memory>

namespace qf::test {

namespace {

// The colour is captured by value because the builder runs later, when this call's argument is
// gone. The root's tag "money" is the same name the pool is listed under in BuildManagers.
eng::Prefab CoinText(glm::vec4 color) {
    return eng::Prefab{
        "Coin", [color](eng::Engine& e) {
            eng::RectTransform* root = eng::RectTransform::Create(e, "Coin");
            eng::RectTransform* image = eng::RectTransform::Create(e, "Icon", root->transform);
            image->gameObject->AddComponent<eng::Image>()->color = color;
            eng::RectTransform* text = eng::RectTransform::Create(e, "Amount", root->transform);
            text->gameObject->AddComponent<eng::Text>();
            root->gameObject->tag = "money";
            return root->gameObject;
        }};
}

eng::Prefab TapEffect() {
    return eng::Prefab{"Tap", [](eng::Engine& e) {
                           eng::GameObject* o = e.CreateGameObject("Tap");
                           o->tag = "tap_fx";
                           return o;
                       }};
}

}  // namespace

GameFixture::Managers GameFixture::BuildManagers(eng::Engine& e, const quayForge_Ecotable& table,
                                                 eng::Transform* effects, glm::vec4 coinColour) {
    Managers m;
    // Points into the YardState component, so this pointer and the managers' references are good
    // only while that object lives.
    m.state = &e.CreateGameObject("GameState")->AddComponent<YardState>()->state;
    m.data = e.CreateGameObject("DataManager")->AddComponent<DataManager>(*m.state);
    // A copy of its own, so changes made through the data manager don't reach the caller's table.
    m.data->upgradeDatas = std::make_shared<quayForge_Ecotable>(table);
    m.data->executionOrder = StartOrder::kDataManager;
    auto* pools = e.CreateGameObject("Pools")->AddComponent<PoolObjectManager>();
    // Both pools take `effects` as their parent argument, the coin under "money" and the tap
    // effect under "tap_fx".
    pools->listPoolItem.push_back({"money", {CoinText(coinColour)}, effects, 4, true});
    pools->listEffectItem.push_back({"tap_fx", TapEffect(), effects, 2, true});
    m.ui = e.CreateGameObject("GameUIManager")->AddComponent<GameUIManager>(*m.state);
    m.ui->executionOrder = StartOrder::kGameUIManager;
    m.game = e.CreateGameObject("GameManager")->AddComponent<GameManager>(*m.state);
    m.game->executionOrder = StartOrder::kGameManager;
    // The game and UI managers refer to each other, so neither could be handed the other at
    // construction; these links wait until both are there.
    m.game->dataManager = m.data;
    m.game->hud = m.ui->HudRef();
    m.ui->dataManager = m.data;
    m.ui->gameManager = m.game;
    // Needs all three managers, so it comes after the last of them is created.
    content::WireSaveSources(*m.data, m.game, m.ui);
    m.game->panelWorker = e.CreateGameObject("Workers");
    m.game->workerTemplate = WorkerTemplate::Make(YardPalette{});
    return m;
}

GameManager* GameFixture::Game() const {
    return GameManager::Instance();
}
GameUIManager* GameFixture::Ui() const {
    return GameUIManager::Instance();
}
DataManager* GameFixture::Data() const {
    return DataManager::Instance();
}
ShipController* GameFixture::Ship(int zone) const {
    return Game()->Ship(zone);
}

// The zone indexes the list directly: a negative one would turn into a huge index through the
// cast, so callers must keep to the yard's zones.
int GameFixture::Workers(int zone) const {
    return static_cast<int>(Game()->listListWorker[static_cast<size_t>(zone)].size());
}

}  // namespace qf::test

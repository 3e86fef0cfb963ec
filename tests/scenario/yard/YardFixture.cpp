#include "tests/scenario/yard/YardFixture.hpp"

#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/WorkerTemplate.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/GameUIManager.hpp"
#include "game/yard/ShipController.hpp"
#include "game/yard/WorkerController.hpp"

namespace qf::test {

namespace {

eng::Prefab CoinText() {
    return eng::Prefab{
        "Coin", [](eng::Engine& e) {
            eng::RectTransform* root = eng::RectTransform::Create(e, "Coin");
            eng::RectTransform* image = eng::RectTransform::Create(e, "Icon", root->transform);
            image->gameObject->AddComponent<eng::Image>();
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

ShipBlueprint SmallHull(const char* name, std::array<int, 6> counts) {
    ShipBlueprint s;
    s.name = name;
    s.partCounts = counts;
    s.decor = {{"Cabin", {0.0f, 3.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
               {"Mast", {0.0f, 4.0f, 1.0f}, {0.2f, 2.0f, 0.2f}, {1.0f, 1.0f, 1.0f}}};
    return s;
}

}  // namespace

YardFixture::YardFixture() {
    for (int level = 0; level <= 30; ++level) {
        UpgradeSpeed speed;
        speed.level = level;
        speed.speed = 1.0f;
        table.Upgrade_Speed.push_back(speed);
        UpgradeIncome income;
        income.level = level;
        income.income1 = income.income2 = income.income3 = 100.0f;
        income.income4 = income.income5 = income.income6 = 100.0f;
        table.Upgrade_Income.push_back(income);
        UpgradeWorker worker;
        worker.level = level;
        worker.worker = static_cast<float>(level);
        table.Upgrade_Worker.push_back(worker);
    }
    table.Constant.push_back(Constant{});
    ships = {SmallHull("HullA", {2, 1, 2, 1, 2, 1}), SmallHull("HullB", {2, 2, 2, 2, 2, 2}),
             SmallHull("HullC", {2, 2, 2, 2, 2, 2})};
}

void YardFixture::PrepareEngine(eng::Engine& fresh) {
    fresh.scenes.Register(kSceneIndex, "test yard", [this](eng::Engine& e) {
        LoadingManager::CreateHolder(e, 0);
        eng::GameObject* cameraObject = e.CreateGameObject("Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform.localPosition = {0.0f, 30.0f, -20.0f};
        cameraObject->transform.LookAt({0.0f, 0.0f, 0.0f});
        cameraObject->AddComponent<eng::Camera>()->orthographicSize = 12.0f;
        eng::Canvas* hud = eng::Canvas::Create(e, "Hud");

        auto* data = e.CreateGameObject("DataManager")->AddComponent<DataManager>();
        data->upgradeDatas = std::make_shared<quayForge_Ecotable>(table);
        data->executionOrder = StartOrder::kDataManager;
        auto* pools = e.CreateGameObject("Pools")->AddComponent<PoolObjectManager>();
        pools->listPoolItem.push_back({"money", {CoinText()}, hud->transform, 4, true});
        pools->listEffectItem.push_back({"tap_fx", TapEffect(), hud->transform, 2, true});
        auto* ui = e.CreateGameObject("GameUIManager")->AddComponent<GameUIManager>();
        ui->executionOrder = StartOrder::kGameUIManager;
        ui->popupEarning = e.CreateGameObject("PopupEarning");
        ui->popupEarning->SetActive(false);
        ui->offlineIncome = ui->popupEarning->AddComponent<eng::Text>();
        auto* game = e.CreateGameObject("GameManager")->AddComponent<GameManager>();
        game->executionOrder = StartOrder::kGameManager;
        game->dataManager = data;
        game->panelWorker = e.CreateGameObject("Workers");
        game->workerTemplate = WorkerTemplate::Make(YardPalette{});
        for (int z = 0; z < 3; ++z) {
            qf::Ship record;
            record.idship = z;
            record.ShipModel = ShipTemplateBuilder::Make(ships[z]);
            game->shipData.ship.push_back(record);
            game->listPosInstantiateShipWork.push_back({20.0f * static_cast<float>(z), 0.0f, 0.0f});
            eng::GameObject* dock = e.CreateGameObject("Dock");
            dock->transform.localPosition = {20.0f * static_cast<float>(z) + 6.0f, 0.0f, -4.0f};
            game->listPosInstantiateDecorShipWork.push_back(dock);
        }
        game->hooks.transportDecor = [this](int zone) { decorRequests.push_back(zone); };
        game->hooks.shipLaunched = [this](int zone) { launches.push_back(zone); };
        BuildExtra(e, game);
    });
}

void YardFixture::StartYard() {
    for (const auto& [key, value] : savedInts) {
        store->SetInt(key, value);
    }
    LoadScene(kSceneIndex);
}

GameManager* YardFixture::Game() const {
    return GameManager::Instance();
}
GameUIManager* YardFixture::Ui() const {
    return GameUIManager::Instance();
}
DataManager* YardFixture::Data() const {
    return DataManager::Instance();
}
ShipController* YardFixture::Ship(int zone) const {
    return Game()->Ship(zone);
}

WorkerController* YardFixture::Worker(int zone, int i) const {
    const auto& list = Game()->listListWorker[static_cast<size_t>(zone)];
    if (i < 0 || i >= static_cast<int>(list.size())) {
        return nullptr;
    }
    return list[static_cast<size_t>(i)]->GetComponent<WorkerController>();
}

double YardFixture::Now() const {
    return engine->time.time;
}

double YardFixture::StepUntil(const std::function<bool()>& condition, double maxSeconds) {
    const double end = Now() + maxSeconds;
    while (!condition()) {
        if (Now() > end) {
            ADD_FAILURE() << "condition not reached within " << maxSeconds << " s";
            break;
        }
        StepFrames(1);
    }
    return Now();
}

}  // namespace qf::test

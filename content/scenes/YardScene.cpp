/*
 * Assembles a playable yard in two stages. BuildYardManagers creates the shared game state and the
 * managers that work on it; BuildYardLayout then builds the map's objects, sale yard, HUD and
 * camera, and connects them to those managers. The order matters, because later steps take the
 * objects that earlier ones return or look them up by name. BuildYardScene runs both stages after
 * loading the economy table, and BuildYardLayout tolerates a missing game or UI manager by leaving
 * out the links that need it.
 */
#include "content/scenes/YardScene.hpp"

#include "content/ads/AdsSetup.hpp"
#include "content/sale/SaleYardBuilder.hpp"
#include "content/sale/SaleYardWiring.hpp"
#include "content/scenes/EconomyAsset.hpp"
#include "content/ui/Hud.hpp"
#include "content/ui/PopupShot.hpp"
#include "content/ui/SaleUpgradePopupBuilder.hpp"
#include "content/ui/TutorialBuilder.hpp"
#include "content/yard/ShotFraming.hpp"
#include "content/yard/YardBuilder.hpp"
#include "content/yard/YardCamera.hpp"
#include "content/yard/YardMap0.hpp"
#include "content/yard/YardMap1.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/ads/AdWrapper.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LessonStep.hpp"
#include "game/core/LoadingManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/core/YardState.hpp"
#include "game/core/economy/EcotableError.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/sale/SaleManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/YardSummary.hpp"

namespace content {

namespace {
constexpr int kTutorialFinished = static_cast<int>(qf::LessonStep::Finished);

// The sale captain's speed belongs to the test place: a running test is retimed at once.
void WireSaleCaptain(eng::Engine& engine, qf::SaleManager* saleManager) {
    // The object is looked up by name once, at the time of the call, so this has to run after the
    // crew's manager exists; otherwise the callback is never set.
    eng::GameObject* holder = engine.Find("OperatorManager");
    auto* crew = holder ? holder->GetComponent<qf::OperatorManager>() : nullptr;
    if (!crew) {
        return;
    }
    const eng::WeakRef<qf::SaleManager> sale(saleManager);
    crew->saleSpeedChanged = [sale] {
        if (qf::SaleManager* yard = sale.Get()) {
            yard->UpgradeSpeedTest();
            yard->RefreshUI();
        }
    };
}
}  // namespace

void BuildYardScene(eng::Engine& engine, int map) {
    std::shared_ptr<const qf::quayForge_Ecotable> table;
    try {
        // Loaded before any object is created, so a bad table leaves no half-built yard behind.
        // The error is logged and passed on; exceptions of other types go past without a log
        // entry.
        table = LoadEconomyTable();
    } catch (const qf::EcotableError& error) {
        engine.log.Write(error.what());
        throw;
    }
    // Started without the loading scene (tools, tests): someone has to hold the current map.
    if (!qf::LoadingManager::Instance()) {
        qf::LoadingManager::CreateHolder(engine, map);
    }
    // The one advertising wrapper, made by the first scene that needs it and kept after.
    AdsSetup::Ensure(engine);
    // The table is handed over here, and the local pointer is empty afterwards.
    const YardManagers managers = BuildYardManagers(engine, std::move(table));
    BuildYardLayout(engine, map, managers);
}

// Lets the data manager ask for values that live in other managers. Both are held weakly, and an
// empty optional means that the manager is gone, which a caller can tell apart from a real
// progress or fill of 0.
void WireSaveSources(qf::DataManager& data, qf::GameManager* gameManager,
                     qf::GameUIManager* uiManager) {
    eng::WeakRef<qf::GameManager> game(gameManager);
    data.yardSources.hullProgress =
        [game](int zone) -> std::optional<qf::DataManager::HullProgress> {
        const qf::GameManager* g = game.Get();
        if (!g) {
            return std::nullopt;
        }
        // The zone has to be an index of listNumPartDecorCompleted; it is not checked here.
        return qf::DataManager::HullProgress{g->ShipPartsCompleted(zone),
                                             g->listNumPartDecorCompleted[zone]};
    };
    eng::WeakRef<qf::GameUIManager> ui(uiManager);
    data.yardSources.levelBarFill = [ui]() -> std::optional<float> {
        const qf::GameUIManager* hud = ui.Get();
        return hud ? std::optional<float>(hud->LevelBarFill()) : std::nullopt;
    };
}

// The managers are constructed with a reference to the state inside the YardState component, so
// that object has to live as long as they do. The game manager's link to the data manager is not
// set here but at the start of BuildYardLayout.
YardManagers BuildYardManagers(eng::Engine& engine,
                               std::shared_ptr<const qf::quayForge_Ecotable> table) {
    YardManagers m;
    // The yard's game state first: every manager below is handed it.
    m.state = &engine.CreateGameObject("GameState")->AddComponent<qf::YardState>()->state;
    m.dataManager = engine.CreateGameObject("DataManager")->AddComponent<qf::DataManager>(*m.state);
    m.dataManager->upgradeDatas = std::move(table);
    m.dataManager->executionOrder = qf::StartOrder::kDataManager;

    m.gameUIManager =
        engine.CreateGameObject("GameUIManager")->AddComponent<qf::GameUIManager>(*m.state);
    m.gameUIManager->executionOrder = qf::StartOrder::kGameUIManager;

    m.gameManager = engine.CreateGameObject("GameManager")->AddComponent<qf::GameManager>(*m.state);
    m.gameManager->executionOrder = qf::StartOrder::kGameManager;
    m.gameManager->hud = m.gameUIManager->HudRef();
    // The UI manager is made before the game manager, which needs its HUD, so its own links back
    // can be set only now that both exist.
    m.gameUIManager->dataManager = m.dataManager;
    m.gameUIManager->gameManager = m.gameManager;
    WireSaveSources(*m.dataManager, m.gameManager, m.gameUIManager);
    return m;
}

void BuildYardLayout(eng::Engine& engine, int map, const YardManagers& managers) {
    // Only 1 selects the second map; any other number, such as 2, falls back to the first.
    qf::YardLayout layout = map == 1 ? qf::YardMap1::Layout() : qf::YardMap0::Layout();
    // Added before building starts, because the yard, the sale yard and the camera all read this
    // same layout.
    qf::YardCamera::AddSurroundings(layout);
    if (managers.gameManager) {
        managers.gameManager->dataManager = managers.dataManager;
    }
    const qf::YardObjects yard = qf::YardBuilder::Build(engine, layout, managers.gameManager);
    qf::SaleManager* sale = qf::SaleYardBuilder::Build(engine, layout, yard);
    if (sale) {
        sale->dataManager = managers.dataManager;
        sale->gameManager = managers.gameManager;
    }
    BuildHud(engine, yard, managers.gameUIManager, managers.gameManager);
    // The camera is attached in any case; the condition only decides whether the UI manager learns
    // the zoom limit and the moment camera gets the HUD.
    if (qf::CameraHandler* handler = qf::YardCamera::Attach(engine, layout, yard);
        handler && managers.gameUIManager) {
        managers.gameUIManager->zoomYard = handler->MAX_ZOOM;
        if (auto* moments = handler->gameObject->GetComponent<qf::MomentCamera>()) {
            moments->hud = managers.gameUIManager->HudRef();
        }
    }
    if (managers.gameUIManager && managers.gameUIManager->canvasUIObject) {
        // The popup hangs under the HUD's canvas, so it can come only after BuildHud and is left
        // out when there is no canvas.
        SaleUpgradePopupBuilder::Build(engine, &managers.gameUIManager->canvasUIObject->transform,
                                       managers.gameUIManager, sale);
    }
    // A null sale or game manager is accepted here: the links that need it are skipped or do
    // nothing.
    qf::SaleYardWiring::Wire(engine, managers.gameManager, sale);
    WireSaleCaptain(engine, sale);
    qf::YardSummary* summary = qf::YardSummary::Ensure(engine);
    // The summary and the advertising wrapper outlive the yard: each yard hands them its HUD.
    if (managers.gameUIManager) {
        // The reference is weak, so what stays behind after this yard does not keep its HUD alive.
        const eng::WeakRef<qf::YardHud> hud = managers.gameUIManager->HudRef();
        summary->hud = hud;
        if (sale) {
            sale->hud = hud;
            managers.gameUIManager->saleManager = sale;
        }
        if (qf::AdWrapper* ads = qf::AdWrapper::Instance()) {
            ads->hud = hud;
        }
    }
    TutorialBuilder::Build(engine, yard, managers.gameUIManager, managers.gameManager);
    qf::ShotFraming::Attach(engine, eng::AppOptions::Current());
    PopupShot::Attach(engine, eng::AppOptions::Current());
    // --skip-tutorial starts, or continues, a game as if the lesson were over. The saved step
    // is set before the state loads, so the yard sets its zones up at once.
    if (engine.store && eng::AppOptions::Current().skipTutorial &&
        engine.store->GetInt("tutorialStep", 0) < kTutorialFinished) {
        // The step is only ever raised: a missing key counts as 0 and is written, while a save
        // already at Finished or beyond is left as it is.
        engine.store->SetInt("tutorialStep", kTutorialFinished);
    }
}

}  // namespace content

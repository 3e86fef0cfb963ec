/*
 * Builds the yard's HUD on one canvas, then ties its popups to the back key, the yard and the
 * crew. The YardObjects overload of BuildHud sets the zooms and passes a converted world to the
 * HudWorld one, which does the rest in one pass. Order carries meaning there: objects made later
 * on the canvas lie over earlier ones, and several steps read pointers on the GameUIManager that
 * earlier steps stored. So the back key is wired after the popups are built, and the yard's hooks
 * after the crew. The popups' handlers live on an object of their own, because the popups
 * themselves start hidden.
 */
#include "content/ui/Hud.hpp"

#include "content/ads/AdsHudBuilder.hpp"
#include "content/audio/YardSounds.hpp"
#include "content/ui/BottomMenuBuilder.hpp"
#include "content/ui/CaptainPopupBuilder.hpp"
#include "content/ui/CloudSavePopupBuilder.hpp"
#include "content/ui/CrewBuilder.hpp"
#include "content/ui/FramePopupBuilder.hpp"
#include "content/ui/HudWidgets.hpp"
#include "content/ui/ManagersPopupBuilder.hpp"
#include "content/ui/MapPopupBuilder.hpp"
#include "content/ui/RewardPopupBuilder.hpp"
#include "content/ui/SaveCodePopupBuilder.hpp"
#include "content/ui/SaveNoticeBuilder.hpp"
#include "content/ui/SessionRewardBuilder.hpp"
#include "content/ui/SettingsPopupBuilder.hpp"
#include "content/ui/ShopPopupBuilder.hpp"
#include "content/ui/TopBarBuilder.hpp"
#include "content/ui/UpgradePopupBuilder.hpp"
#include "content/ui/YardHudWorld.hpp"
#include "content/ui/YardLabelsBuilder.hpp"
#include "content/ui/YardTagsBuilder.hpp"
#include "content/yard/YardObjects.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollView.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/PopupAds.hpp"
#include "game/company/CompanyManager.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/StartOrder.hpp"
#include "game/crew/CaptainController.hpp"
#include "game/crew/OperatorManager.hpp"
#include "game/crew/PopupCaptain.hpp"
#include "game/hud/GameUIManager.hpp"
#include "game/rewards/PopupLevelUp.hpp"
#include "game/rewards/PopupSessionReward.hpp"
#include "game/sale/PopupSaleUpgrade.hpp"
#include "game/settings/PopupSaveCode.hpp"
#include "game/settings/PopupSetting.hpp"
#include "game/ui/PopupBack.hpp"
#include "game/ui/PopupStack.hpp"
#include "game/upgrades/OperatorController.hpp"
#include "game/upgrades/PopupUpgrade.hpp"
#include "game/yard/GameManager.hpp"

namespace content {

namespace {

using W = HudWidgets;

// Above the yard's own effects canvas (the flying coins), so popups cover them.
constexpr int kHudSortingOrder = 10;

// Hands its argument back, so a builder can hide an object and return it in one expression. The
// argument must not be null.
eng::GameObject* Hide(eng::GameObject* object) {
    object->SetActive(false);
    return object;
}

// Shop and settings are framed here and their roots stored on ui, while the managers and map
// builders are given ui itself. Has to run before BuildModalPopups, which starts from
// ui->popupSetting.
void BuildMenuPopups(eng::Engine& e, eng::Transform* canvas, eng::GameObject* handlers,
                     qf::GameUIManager* ui) {
    // Each frame copies this handler, and it holds ui as a plain pointer, so ui has to outlive the
    // menus.
    auto home = [ui] { ui->OnClickHome(); };
    // The shop states its own content height instead of the default menu one, so its body scrolls
    // once that height exceeds the window.
    FramePopupBuilder::Frame shop = FramePopupBuilder::Menu(e, canvas, "PopupShop", "Shop", home,
                                                            ShopPopupBuilder::ContentHeight());
    ui->popupShop = shop.root;
    qf::CompanyManager* company = ShopPopupBuilder::Build(e, canvas, shop.body, ui->state);
    company->popupShop = shop.root;
    ManagersPopupBuilder::Build(e, canvas, ui);
    MapPopupBuilder::Build(e, canvas, handlers, ui);
    FramePopupBuilder::Frame setting =
        FramePopupBuilder::Menu(e, canvas, "PopupSetting", "Settings", home);
    SettingsPopupBuilder::Build(e, setting.body, ui);
    // BuildModalPopups finds the settings body and its PopupSetting through this pointer; left
    // null, the save code and cloud save popups would not be built.
    ui->popupSetting = setting.root;
}

// Adds popups that are opened from the settings or by the back key. The ones hung on a frame's
// body are skipped when BodyOf finds none.
void BuildModalPopups(eng::Engine& e, eng::Transform* canvas, qf::GameUIManager* ui) {
    // The frame is made with an empty close handler, because the handler needs the root and that
    // exists only once Modal has returned. The close button is then added by hand, and the root is
    // written to the slot.
    auto modal = [&e, canvas](const char* name, const char* title, eng::GameObject** slot) {
        FramePopupBuilder::Frame frame =
            FramePopupBuilder::Modal(e, canvas, name, title, 940.0f, 1100.0f, {});
        eng::GameObject* root = frame.root;
        // Child 0 of a modal root is its panel, the only child Modal creates there. Another child
        // placed ahead of it would take the close button instead.
        W::CloseButton(e, &root->transform.GetChild(0)->gameObject->transform,
                       [root] { root->SetActive(false); });
        *slot = root;
    };
    // The save code's panel over the settings and the bottom menu, and under the exit popup the
    // back key opens over anything.
    if (eng::Transform* body = FramePopupBuilder::BodyOf(ui->popupSetting)) {
        SaveCodePopupBuilder::Build(e, canvas, body);
        CloudSavePopupBuilder::Build(e, canvas, body);
    }
    modal("PopupExit", "Quit", &ui->popupExit);
    if (eng::Transform* body = FramePopupBuilder::BodyOf(ui->popupExit)) {
        // Dress has already hidden the settings root by this point, so the search for PopupSetting
        // has to reach inactive objects.
        SettingsPopupBuilder::BuildExit(
            e, body, ui->HudRef(),
            ui->popupSetting->GetComponentInChildren<qf::PopupSetting>(true));
    }
}

// A hidden banner, y units above the canvas centre, or below it when negative. Neither the panel
// nor its label takes pointer hits, so a tap on a shown notice reaches what lies under it.
eng::GameObject* Notice(eng::Engine& e, eng::Transform* canvas, const char* name, const char* text,
                        float y) {
    eng::RectTransform* box = W::Box(e, name, canvas, {0.5f, 0.5f}, {0.0f, y}, {860.0f, 150.0f});
    W::Panel(box, W::kOrange, 50.0f, 6.0f)->raycastTarget = false;
    W::Label(e, &box->gameObject->transform, "Text", text, 56.0f);
    return Hide(box->gameObject);
}

// A null popup is passed over, so a yard that lacks one simply gets no back action for it.
void OnBack(eng::GameObject* popup, std::function<void()> close) {
    if (popup) {
        popup->AddComponent<qf::PopupBack>()->onBack = std::move(close);
    }
}

// What the back key does to each popup while it is the topmost one: what its close button
// does. The two reward popups wait for a choice of reward, so the key leaves them up.
void WireBackKey(eng::Transform* canvas, qf::GameUIManager* ui) {
    for (eng::GameObject* menu :
         {ui->popupShop, ui->popupManager, ui->popupMap, ui->popupSetting}) {
        OnBack(menu, [ui] { ui->OnClickHome(); });
    }
    // Found by name among the canvas's children; under another name the sell confirmation would
    // silently lose its back action.
    if (eng::Transform* holder = canvas->Find("CompanyManager")) {
        if (auto* company = holder->gameObject->GetComponent<qf::CompanyManager>()) {
            OnBack(company->popupConfirm, [company] { company->OnClickCancelSell(); });
        }
    }
    // The handler is looked up when the key is pressed, not captured now, so a press does nothing
    // if the handler is gone. The next three popups work the same way.
    OnBack(ui->popupUpgrade, [] {
        if (qf::PopupUpgrade* popup = qf::PopupUpgrade::Instance()) {
            popup->OnClose();
        }
    });
    OnBack(ui->popupCaptain, [] {
        if (qf::PopupCaptain* popup = qf::PopupCaptain::Instance()) {
            popup->OnClose();
        }
    });
    OnBack(ui->popupSessionReward, [] {
        if (qf::PopupSessionReward* popup = qf::PopupSessionReward::Instance()) {
            popup->OnClose();
        }
    });
    OnBack(ui->popupAds, [] {
        if (qf::PopupAds* popup = qf::PopupAds::Instance()) {
            popup->OnClose();
        }
    });
    OnBack(ui->popupExit, [ui] { ui->popupExit->SetActive(false); });
    if (eng::Transform* code = canvas->Find("PopupSaveCode")) {
        qf::PopupSaveCode* popup = code->gameObject->GetComponent<qf::PopupSaveCode>();
        OnBack(code->gameObject, [popup] { popup->OnClickClose(); });
    }
    // An empty action still puts a PopupBack on the popup, unlike leaving the popup out.
    OnBack(ui->popupLevelUp, {});
    OnBack(ui->popupEarning, {});
}

// Fills in the hooks through which the yard asks the HUD and crew for something. They hold weak
// references, so a hook that outlives the crew or the popup gives 0 or does nothing. Without a
// game nothing is wired, ui->closeSheets included.
void WireYard(qf::GameManager* game, qf::GameUIManager* ui, qf::PopupUpgrade* zonePopup,
              qf::OperatorManager* crewManager) {
    if (!game) {
        return;
    }
    const eng::WeakRef<qf::OperatorManager> crew(crewManager);
    const eng::WeakRef<qf::PopupUpgrade> zones(zonePopup);
    // Gives 0 when the crew is gone or the zone has no captain, so callers need no check of their
    // own. For example, captainSpeedBoost(1) reads boostSpeed of zone 1's captain.
    auto boost = [crew](int zone, bool speed) {
        const qf::CaptainController* captain = crew ? crew->Captain(zone) : nullptr;
        return captain ? (speed ? captain->boostSpeed : captain->boostIncome) : 0.0f;
    };
    game->hooks.captainSpeedBoost = [boost](int zone) { return boost(zone, true); };
    game->hooks.captainIncomeBoost = [boost](int zone) { return boost(zone, false); };
    // Only popups that are open get OnClose, so the hook can be called at any time. The sale popup
    // is looked up on each call.
    game->hooks.closeUpgradePopups = [zones] {
        qf::PopupUpgrade* popup = zones.Get();
        if (popup && popup->isOpen) {
            popup->OnClose();
        }
        qf::PopupSaleUpgrade* sale = qf::PopupSaleUpgrade::Instance();
        if (sale && sale->isOpen) {
            sale->OnClose();
        }
    };
    if (ui) {
        ui->closeSheets = game->hooks.closeUpgradePopups;
    }
    // The yard counts zones within its map, while the popup's operators are numbered from
    // FirstZone(). If that is 3, work starting in zone 1 clears isWorkingDone on operator 4.
    game->hooks.workStarted = [zones](int zone) {
        qf::PopupUpgrade* popup = zones.Get();
        if (qf::OperatorController* building =
                popup ? popup->Operator(qf::PopupUpgrade::FirstZone() + zone) : nullptr) {
            building->isWorkingDone = false;
        }
    };
}

}  // namespace

// Needs a valid ui; game may be null, in which case the popup and crew get a null DataManager and
// no yard hooks are set.
void BuildHud(eng::Engine& engine, const HudWorld& world, qf::GameUIManager* ui,
              qf::GameManager* game) {
    eng::Canvas* canvas = eng::Canvas::Create(engine, "HUD", kHudSortingOrder);
    HudWidgets::FitScreen(canvas);
    eng::Transform* root = &canvas->gameObject->transform;
    ui->canvasUIObject = canvas->gameObject;
    ui->cameraObject = world.camera;
    // One camera position per zone, so listCameraZonePos needs room for all three entries of
    // world.zones.
    for (size_t z = 0; z < world.zones.size(); ++z) {
        ui->listCameraZonePos[z] = world.zones[z].cameraPos;
    }

    // The popups' handlers stay active while their popups come and go.
    eng::GameObject* handlers = engine.CreateGameObject("PopupHandlers", root);
    auto* popup = handlers->AddComponent<qf::PopupUpgrade>();
    popup->executionOrder = qf::StartOrder::kPopups;
    auto* rewards = handlers->AddComponent<qf::PopupLevelUp>();
    rewards->executionOrder = qf::StartOrder::kPopups;
    auto* sessions = handlers->AddComponent<qf::PopupSessionReward>();
    sessions->executionOrder = qf::StartOrder::kRest;
    auto* captains = handlers->AddComponent<qf::PopupCaptain>();
    captains->executionOrder = qf::StartOrder::kPopups;
    const eng::WeakRef<qf::YardHud> hud = ui->HudRef();
    popup->hud = hud;
    rewards->hud = hud;
    sessions->hud = hud;
    captains->hud = hud;
    auto* sound = handlers->AddComponent<eng::AudioSource>();
    ui->soundEffects = sound;
    ui->collectClip = YardSounds::Get().coin;
    SettingsPopupBuilder::BuildSound(engine, root, ui);

    // Under every panel of the HUD.
    YardLabelsBuilder::Build(engine, root, world);
    TopBarBuilder::Build(engine, root, ui);
    AdsHudBuilder::BuildOffers(engine, root, world);
    // The gift box and the session popup built further down share this one handler.
    SessionRewardBuilder::BuildGiftBox(engine, root, ui, sessions);
    BuildMenuPopups(engine, root, handlers, ui);
    BottomMenuBuilder::Build(engine, root, ui);
    // Over the bottom menu, which it may cover on a short screen.
    UpgradePopupBuilder::Build(engine, root, ui, popup);
    RewardPopupBuilder::Build(engine, root, ui, rewards);
    // Made here rather than along with the shop, so that the sell confirmation lies over the
    // bottom menu. It also has to come before WireBackKey, which reads popupConfirm.
    if (eng::GameObject* holder = engine.Find("CompanyManager")) {
        ShopPopupBuilder::BuildConfirm(engine, root, holder->GetComponent<qf::CompanyManager>());
    }
    SessionRewardBuilder::BuildPopup(engine, root, ui, sessions);
    BuildModalPopups(engine, root, ui);
    CaptainPopupBuilder::Build(engine, root, ui, captains);
    AdsHudBuilder::BuildPopup(engine, root, ui);
    ui->popupNoads = Notice(engine, root, "PopupNoads", "No video right now, try later", -200.0f);
    popup->mMapUnlockItem =
        Notice(engine, root, "MapUnlockNotice", "A new map can be unlocked!", 300.0f);
    ui->panelEffect = W::Fill(engine, "PanelEffect", root)->gameObject;
    SaveNoticeBuilder::Build(engine, root);
    // Reads the popup pointers once, so a popup built after this call would have no back action.
    WireBackKey(root, ui);
    canvas->gameObject->AddComponent<qf::PopupStack>();

    YardTagsBuilder::Build(engine, world, ui);
    qf::DataManager* data = game ? game->dataManager : nullptr;
    popup->dataManager = data;
    popup->gameManager = game;
    // The crew's builder needs the popup, and the popup needs the crew's operators and zones, so
    // the popup is created first and gets its lists afterwards.
    qf::OperatorManager* crew = CrewBuilder::Build(engine, world, hud, popup, data);
    popup->listOperators = crew->listOperators;
    popup->listZone = crew->listZone;
    ui->crew = crew;
    ui->zonePopup = popup;
    WireYard(game, ui, popup, crew);
}

// Without a camera both zooms keep the values ui already has. Otherwise the zone zoom is a
// multiple of the yard's: a size of 20 and a factor of 0.5 would give 10.
void BuildHud(eng::Engine& engine, const qf::YardObjects& yard, qf::GameUIManager* ui,
              qf::GameManager* game) {
    if (yard.camera) {
        ui->zoomYard = yard.camera->orthographicSize;
        ui->zoomZone = ui->zoomYard * YardHudWorld::kZoneZoomFactor;
    }
    BuildHud(engine, YardHudWorld::From(engine, yard), ui, game);
}

}  // namespace content

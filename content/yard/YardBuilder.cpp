/*
 * Builds a whole yard scene from its layout and returns handles to the objects that other code
 * drives. Build works from the scenery through the three zones, growth and sale yard to the
 * traffic, then adds the camera, the effects canvas and the pools. The zones must come before the
 * traffic, which takes their trucks, and the crane wiring needs the filled YardObjects. The game
 * manager is optional: with null the scene is still built, but no ship records, worker panel or
 * worker template are set up.
 */
#include "content/yard/YardBuilder.hpp"

#include "content/ui/HudWidgets.hpp"
#include "content/yard/CraneBuilder.hpp"
#include "content/yard/GrowthBuilder.hpp"
#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/TrafficBuilder.hpp"
#include "content/yard/WorkerTemplate.hpp"
#include "content/yard/YardLook.hpp"
#include "content/yard/YardModels.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/Icons.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/PoolObjectManager.hpp"
#include "game/ui/FollowAlpha.hpp"
#include "game/yard/CoinFountain.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/Hamer.hpp"
#include "game/yard/WaterGlints.hpp"
#include "game/yard/WorkerAnim.hpp"
#include "game/yard/WorkshopLook.hpp"
#include "game/yard/ZoneLook.hpp"

#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstdint>

namespace qf {

namespace {

// Makes a bare object at a position in the parent's space. Most of the yard's anchors are just
// this, and those that are seen get their mesh from YardLook::Show afterwards.
eng::GameObject* Make(eng::Engine& e, eng::Transform* parent, const std::string& name, glm::vec3 at,
                      float yaw = 0.0f) {
    eng::GameObject* o = e.CreateGameObject(name, parent);
    o->transform.localPosition = at;
    if (yaw != 0.0f) {
        o->transform.SetLocalEulerAngles({0.0f, yaw, 0.0f});
    }
    return o;
}

// The launch's coin fountain: solid coins thrown high over the whole hull, tumbling so they
// catch the light, from the widest view.
eng::GameObject* LaunchCoins(eng::Engine& e, eng::Transform* parent, int zone,
                             const ZoneLayout& layout) {
    constexpr int kCoins = 28;
    // The holder hangs 3 units above the hull, and the same height is given as the drop, so it
    // reaches back down to shipPosition. A hull 6 high gives a holder 9 up and a drop of 9.
    const float top = layout.ship.height + 3.0f;
    eng::GameObject* holder = Make(e, parent, fmt::format("CoinBlast{}", zone),
                                   layout.shipPosition + glm::vec3{0.0f, top, 0.0f});
    auto mesh = YardLook::Shared("launch-coin", [](eng::MeshBuilder& b) {
        const glm::vec4 rim{0.86f, 0.58f, 0.10f, 1.0f};
        const glm::vec4 face{1.0f, 0.84f, 0.22f, 1.0f};
        b.Cylinder({0.0f, -0.06f, 0.0f}, 0.55f, 0.12f, 14, rim);
        // The face is narrower than the rim but 0.02 thicker, so it stands out 0.01 on both sides.
        // At equal thickness the two surfaces would lie in one plane and flicker.
        b.Cylinder({0.0f, -0.07f, 0.0f}, 0.43f, 0.14f, 14, face);
        b.Box({0.0f, 0.0f, 0.0f}, {0.16f, 0.16f, 0.4f}, rim);
    });
    auto* fountain = holder->AddComponent<CoinFountain>();
    fountain->radius = layout.ship.length * 0.3f;
    fountain->drop = top;
    for (int i = 0; i < kCoins; ++i) {
        eng::GameObject* coin = Make(e, &holder->transform, "Coin", {0.0f, 0.0f, 0.0f});
        YardLook::Show(coin, mesh);
        // Coins and holder both start inactive, so switching on the holder alone shows no coin.
        coin->SetActive(false);
        fountain->coins.push_back(&coin->transform);
    }
    holder->SetActive(false);
    return holder;
}

// Glints of light scattered over the water before the yard, placed by a fixed hash (not the
// game's random numbers, which looks must never draw on).
void BuildGlints(eng::Engine& e, eng::Transform* root, const YardLayout& y) {
    constexpr int kGlints = 36;
    // Finds the water's lowest z, starting from the camera bounds so that a layout without water
    // still gives a usable range. With bounds ending at 40 and water from 25, glints lie between
    // 28 and 50. Since the shore never exceeds the bounds, the band is at least 7 deep.
    float shore = y.cameraBoundsMax.z;
    for (const GroundRect& water : y.water) {
        shore = std::min(shore, water.minZ);
    }
    const float minZ = shore + 3.0f;
    const float maxZ = y.cameraBoundsMax.z + 10.0f;
    auto mesh = YardLook::Shared("water-glint", [](eng::MeshBuilder& b) {
        const glm::vec4 c{0.86f, 0.95f, 1.0f, 1.0f};
        // Two triangles share the long edge and form a flat, thin diamond. Their corners run in
        // the same turning direction, so both face up; swapping two corners of one would turn it
        // face down.
        b.Triangle({-1.8f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.24f}, {1.8f, 0.0f, 0.0f}, c);
        b.Triangle({-1.8f, 0.0f, 0.0f}, {1.8f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.24f}, c);
    });
    eng::GameObject* holder = Make(e, root, "WaterGlints", {0.0f, 0.0f, 0.0f});
    auto* glints = holder->AddComponent<WaterGlints>();
    for (int i = 0; i < kGlints; ++i) {
        // Unsigned multiplication wraps by definition, so the pattern is the same on every run and
        // platform. For i = 0 the hash is 2654435761: its last three digits give u = 0.761 and the
        // three before them v = 0.435. Counting from 1 keeps the first glint from hashing to 0,
        // which would put it in the corner of the area.
        const auto h = static_cast<uint32_t>(i + 1) * 2654435761u;
        const float u = static_cast<float>(h % 1000u) / 1000.0f;
        const float v = static_cast<float>((h / 1000u) % 1000u) / 1000.0f;
        const glm::vec3 at{glm::mix(y.cameraBoundsMin.x - 10.0f, y.cameraBoundsMax.x + 10.0f, u),
                           -0.33f, glm::mix(minZ, maxZ, v)};
        eng::GameObject* g = Make(e, &holder->transform, "Glint", at);
        YardLook::Show(g, mesh);
        // The resting place is stored beside the transform, and the third value grows by a fixed
        // step, so it differs for each glint.
        glints->glints.push_back({&g->transform, at, static_cast<float>(i) * 2.39996f});
    }
}

eng::GameObject* Effect(eng::Engine& e, eng::Transform* parent, const std::string& name,
                        glm::vec3 at, const eng::ParticleSettings& look) {
    eng::GameObject* o = Make(e, parent, name, at);
    o->AddComponent<eng::ParticleEffect>(look);
    // Effects start switched off, so nothing is seen until other code activates the object.
    o->SetActive(false);
    return o;
}

// A figure hammering at the workshop door, throwing sparks at each strike.
void BuildHammerer(eng::Engine& e, eng::Transform* parent, glm::vec3 at, float yaw,
                   const YardPalette& palette) {
    eng::GameObject* figure = Make(e, parent, "Hammerer", at, yaw);
    const glm::vec4 suit(palette.workerSuit, 1.0f);
    const glm::vec4 hat(palette.hardHat, 1.0f);
    YardLook::Show(
        figure,
        YardLook::Shared(
            fmt::format("hammerer:{:.3f}", palette.workerSuit.r), [&](eng::MeshBuilder& b) {
                b.Box({0.0f, 0.55f, 0.0f}, {0.42f, 0.7f, 0.26f}, suit);
                b.Box({0.0f, 1.05f, 0.0f}, {0.24f, 0.24f, 0.24f}, {0.96f, 0.78f, 0.62f, 1.0f});
                b.Box({0.0f, 1.2f, 0.0f}, {0.32f, 0.1f, 0.32f}, hat);
            }));
    eng::GameObject* hammer = Make(e, &figure->transform, "Hammer", {0.28f, 0.8f, 0.1f});
    YardLook::Show(
        hammer, YardLook::Shared("hammer", [](eng::MeshBuilder& b) {
            b.Box({0.0f, 0.0f, 0.2f}, {0.06f, 0.06f, 0.4f}, {0.55f, 0.38f, 0.22f, 1.0f});
            b.Box({0.0f, 0.0f, 0.42f}, {0.12f, 0.12f, 0.18f}, {0.35f, 0.35f, 0.38f, 1.0f});
        }));
    // The strike point hangs on the figure, not on the hammer: it turns with the figure's yaw but
    // is not carried along by the swing.
    eng::GameObject* strike = Make(e, &figure->transform, "StrikePoint", {0.28f, 0.3f, 0.55f});

    auto* body = figure->AddComponent<eng::Animator>();
    // The nod and the swing below are given the same 0.6, which keeps body and hammer on one beat.
    // Change them together.
    body->AddState("work", eng::ClipLibrary::Nod(6.0f, 0.6f));
    auto* swing = hammer->AddComponent<eng::Animator>();
    swing->AddState("swing", eng::ClipLibrary::HammerSwing(70.0f, 0.6f));
    auto* anim = figure->AddComponent<WorkerAnim>();
    anim->animWorker = body;
    anim->animHammer = swing;
    auto* hamer = hammer->AddComponent<Hamer>();
    hamer->point = strike;
    hamer->exportFX =
        eng::Prefab{"HammerSparks", [](eng::Engine& engine) {
                        eng::GameObject* fx = engine.CreateGameObject("HammerSparks");
                        fx->AddComponent<eng::ParticleEffect>(eng::ParticlePresets::Sparks(6));
                        return fx;
                    }};
    swing->culling = eng::Animator::Culling::kCullCompletely;  // its strikes only throw sparks
    swing->onEvent = [hamer, figure](const std::string& event) {
        // Events other than "strike" are ignored, and a figure hidden by itself or through a
        // parent throws no sparks.
        if (event == "strike" && hamer->IsAlive() && figure->ActiveInHierarchy()) {
            hamer->ShowFX();
        }
    };
}

// Builds one zone and fills `out` on the way. The scene part is the same with or without a game;
// the tail registers the zone with the game by appending, so zones must be built in ascending
// order for list index and zone number to agree.
void BuildZone(eng::Engine& e, eng::Transform* root, int z, const YardLayout& y, GameManager* game,
               ZoneObjects& out) {
    const ZoneLayout& zone = y.zones[static_cast<size_t>(z)];
    const YardPalette& palette = y.palette;

    out.workshop = Make(e, root, fmt::format("Workshop{}", z), zone.workshopPosition);
    out.workshopLooks = YardModels::WorkshopLooks(palette);
    // The first look is the one shown at the start, so the list must not be empty. WorkshopLook
    // gets the full list and the object to put them on.
    YardLook::Show(out.workshop, out.workshopLooks.front());
    out.workshopLook = out.workshop->AddComponent<WorkshopLook>();
    out.workshopLook->zone = z;
    out.workshopLook->model = out.workshop;
    out.workshopLook->looks = out.workshopLooks;
    if (z == 0) {
        // One figure hammering at the first workshop: every strike makes and removes a spark
        // object, so the yard keeps to one.
        BuildHammerer(e, root, zone.workshopPosition + glm::vec3{-2.6f, 0.0f, 2.4f}, 30.0f,
                      palette);
    }
    // The lambda is called on the spot and turns the smoke preset into a looping one. As a child
    // of the workshop, the smoke moves with it and cannot show while the workshop is inactive.
    out.speedEffect = Effect(e, &out.workshop->transform, "SpeedSmoke", {1.6f, 4.6f, -0.6f}, [] {
        eng::ParticleSettings s = eng::ParticlePresets::Smoke();
        s.loop = true;
        s.duration = 0.6f;
        s.rate = 8.0f;
        return s;
    }());

    // Locked: a fence round the slipway and a padlock; unlocked: bunting over the slipway.
    eng::GameObject* lock = Make(e, root, fmt::format("ZoneLock{}", z), zone.lockPosition);
    // The locked and unlocked looks are siblings, and ZoneLook sits on their common parent. Either
    // look can therefore be switched off without switching off the component that controls them.
    eng::GameObject* locked = Make(e, &lock->transform, "Locked", {0.0f, 0.0f, 0.0f});
    YardLook::Show(Make(e, &locked->transform, "Fence", {0.0f, 0.0f, 0.0f}),
                   YardModels::Fence(zone.ship.beam + 5.0f, zone.ship.length + 5.0f));
    // The padlock is a child of the locked look, so it disappears together with the fence.
    out.lockObject = Make(e, &locked->transform, "Padlock", {0.0f, 2.2f, 0.0f});
    YardLook::Show(out.lockObject, YardModels::Padlock());
    auto* lockAnim = out.lockObject->AddComponent<eng::Animator>();
    lockAnim->AddState("idle", eng::ClipLibrary::Bob(0.15f, 1.6f));
    lockAnim->AddState("lock_ready", eng::ClipLibrary::Pulse(0.15f, 0.6f));
    lockAnim->AddState("pause", eng::ClipLibrary::Still());
    eng::GameObject* unlocked = Make(e, &lock->transform, "Unlocked", {0.0f, 0.0f, 0.0f});
    // The poles stand just inside the fence line. For a beam of 8 they are 6.2 from the middle,
    // while the fence, 13 wide, runs at 6.5; lengthwise the gap is also 0.5.
    const float flagX = zone.ship.beam * 0.5f + 2.2f;
    const float flagZ = zone.ship.length * 0.5f + 2.0f;
    YardLook::Show(
        unlocked,
        YardLook::Shared(
            fmt::format("flags:{:.2f}:{:.2f}:{}", flagX, flagZ, y.name), [&](eng::MeshBuilder& b) {
                for (float side : {-1.0f, 1.0f}) {
                    glm::vec3 pole{side * flagX, 1.5f, flagZ};
                    b.Box(pole, {0.12f, 3.0f, 0.12f}, {0.9f, 0.9f, 0.9f, 1.0f});
                    // Each flag points outward from its pole, and the two sides take different
                    // colours: crane on the negative side, truck on the positive.
                    b.Box(pole + glm::vec3{side * 0.35f, 1.2f, 0.0f}, {0.6f, 0.4f, 0.04f},
                          glm::vec4(side < 0.0f ? palette.crane : palette.truck, 1.0f));
                }
            }));
    out.zoneLook = lock->AddComponent<ZoneLook>();
    out.zoneLook->zone = z;
    out.zoneLook->lockedLook = locked;
    out.zoneLook->unlockedLook = unlocked;
    out.zoneLook->lockObject = out.lockObject;
    out.zoneLook->lockAnimator = lockAnim;

    CraneBuilder::BuildZone(e, root, z, zone, palette, out);
    out.decorDock = Make(e, root, fmt::format("DecorDock{}", z), zone.decorDock);
    out.firstDecor = Make(e, &out.decorDock->transform, "FirstDecor", {0.0f, 0.0f, 0.0f});
    YardLook::Show(out.firstDecor, YardModels::Crates());
    out.coinBlast = LaunchCoins(e, root, z, zone);
    out.cameraMarker = Make(e, root, fmt::format("CameraZone{}", z), zone.cameraFocus);

    // The scene objects are complete at this point; what follows only fills the game's own lists.
    if (!game) {
        return;
    }
    Ship record;
    record.idship = z;
    record.ShipModel = ShipTemplateBuilder::Make(zone.ship);
    const auto& n = zone.ship.partCounts;
    // The thresholds are running totals of the part counts, not counts per kind. Counts of 4, 4,
    // 6, 6 and 3 give 4, 8, 14, 20 and 23. A kind with no parts repeats the threshold before it.
    // The order of partCounts matters: swapping two entries shifts the totals in between.
    record.numFinishSanGoLow = n[0];
    record.numFinishSanGoHigh = n[0] + n[1];
    record.numFinishVoTauLow = n[0] + n[1] + n[2];
    record.numFinishVoTauHigh = n[0] + n[1] + n[2] + n[3];
    record.numFinishSanTau = n[0] + n[1] + n[2] + n[3] + n[4];
    game->shipData.ship.push_back(record);
    game->listPosInstantiateShipWork.push_back(zone.shipPosition);
    game->listPosInstantiateDecorShipWork.push_back(out.decorDock);
    game->listEffectCoinBlast.push_back(out.coinBlast);
    game->listDecorEffects.push_back(out.speedEffect);
}

void BuildSaleYard(eng::Engine& e, eng::Transform* root, const YardLayout& y,
                   SaleYardObjects& out) {
    const SaleYardLayout& s = y.saleYard;
    // The ground handle is a bare marker at the middle of the rectangle: minX 10 and maxX 30 put
    // it at x = 20. No mesh is attached to it here.
    out.ground = Make(
        e, root, "SaleYard",
        {(s.ground.minX + s.ground.maxX) * 0.5f, 0.0f, (s.ground.minZ + s.ground.maxZ) * 0.5f});
    for (size_t z = 0; z < s.waitingPoints.size(); ++z) {
        // Written by index, so `out` must already have a slot for each waiting point. The two
        // routes below are appended instead and keep the layout's order.
        out.waitingPoints[z] = Make(e, root, fmt::format("WaitingPoint{}", z), s.waitingPoints[z]);
    }
    out.testPlace = Make(e, root, "TestPlace", s.testPlace);
    out.saleHouse = Make(e, root, "SaleHouse", s.saleHouse);
    YardLook::Show(out.saleHouse, YardModels::SaleHouse(y.palette));
    for (size_t i = 0; i < s.sailRoute.size(); ++i) {
        out.sailRoute.push_back(Make(e, root, fmt::format("SailPoint{}", i), s.sailRoute[i]));
    }
    for (size_t i = 0; i < s.customerPath.size(); ++i) {
        out.customerPath.push_back(
            Make(e, root, fmt::format("CustomerPoint{}", i), s.customerPath[i]));
    }
}

// The money label as a template: a coin with its mark on the left and the amount on the right. The
// root carries the tag "money", the same word its pool entry uses in Build.
eng::Prefab CoinText() {
    return eng::Prefab{
        "CoinText", [](eng::Engine& e) {
            eng::RectTransform* root = eng::RectTransform::Create(e, "CoinText");
            root->SetSize({260.0f, 90.0f});
            eng::RectTransform* icon = eng::RectTransform::Create(e, "Coin", root->transform);
            icon->SetSize({70.0f, 70.0f});
            icon->SetAnchoredPosition({-90.0f, 0.0f});
            auto* image = icon->gameObject->AddComponent<eng::Image>();
            image->shape = eng::ImageShape::Circle;
            image->color = {1.0f, 0.80f, 0.15f, 1.0f};
            image->outlineColor = {0.35f, 0.22f, 0.05f, 1.0f};
            image->outlineWidth = 4.0f;
            // The coin, its mark and the amount all refuse raycasts, so a label floating over the
            // yard does not catch taps meant for what lies beneath.
            image->raycastTarget = false;
            // The coin's "$", fading with it.
            eng::RectTransform* mark = eng::RectTransform::Create(e, "Mark", icon->transform);
            mark->SetSize({40.0f, 40.0f});
            auto* glyph = mark->gameObject->AddComponent<eng::Image>();
            glyph->sprite = content::HudWidgets::IconSprite(eng::Icon::kDollar, 40.0f);
            glyph->color = {0.55f, 0.34f, 0.04f, 1.0f};
            glyph->preserveAspect = true;
            glyph->raycastTarget = false;
            mark->gameObject->AddComponent<FollowAlpha>();
            eng::RectTransform* label = eng::RectTransform::Create(e, "Amount", root->transform);
            label->SetSize({200.0f, 80.0f});
            label->SetAnchoredPosition({50.0f, 0.0f});
            // Coin gold with a thick dark outline: money earned, readable on sand and water.
            auto* text = label->gameObject->AddComponent<eng::Text>("0", 60.0f);
            text->color = content::HudWidgets::kGold;
            text->bold = true;
            text->outlineColor = content::HudWidgets::kOutline;
            text->outlineWidth = 6.0f;
            text->alignment = eng::TextAlign::MiddleLeft;
            text->raycastTarget = false;
            root->gameObject->tag = "money";
            return root->gameObject;
        }};
}

eng::Prefab TapEffect() {
    return eng::Prefab{"TapEffect", [](eng::Engine& e) {
                           eng::RectTransform* root = eng::RectTransform::Create(e, "TapEffect");
                           // The preset is sized for the world, so it is scaled by 60 to be
                           // visible in canvas units.
                           eng::ParticleSettings look = eng::ParticlePresets::Scaled(
                               eng::ParticlePresets::Sparks(12), 60.0f);
                           // Without gravity the sparks spread evenly around the tap instead of
                           // falling, and in local space they stay with the effect's own
                           // transform.
                           look.gravity = glm::vec3(0.0f);
                           look.worldSpace = false;
                           auto* fx = root->gameObject->AddComponent<eng::ParticleEffect>(look);
                           fx->layer = eng::ParticleEffect::kLayerHud;
                           root->gameObject->tag = "tap_fx";
                           return root->gameObject;
                       }};
}

}  // namespace

// Scenery, zones, sale yard and traffic hang under the returned root. The camera frame, effects
// canvas, pool manager and worker panel are created outside it, so removing the root alone leaves
// them in place.
YardObjects YardBuilder::Build(eng::Engine& e, const YardLayout& y, GameManager* game) {
    YardObjects out;
    out.root = e.CreateGameObject(fmt::format("Yard{}", y.map));
    eng::Transform* root = &out.root->transform;
    YardLook::Show(Make(e, root, "Scenery", {0.0f, 0.0f, 0.0f}), YardModels::Scenery(y));
    BuildGlints(e, root, y);
    // The layout and `out` must both hold three zones. The trucks read from `out.zones` for the
    // traffic below exist only after this loop.
    for (int z = 0; z < 3; ++z) {
        BuildZone(e, root, z, y, game, out.zones[static_cast<size_t>(z)]);
    }
    GrowthBuilder::Build(e, root, y);
    BuildSaleYard(e, root, y, out.saleYard);
    TrafficBuilder::Build(e, root, y, {out.zones[0].truck, out.zones[1].truck, out.zones[2].truck});

    // The camera rides on a frame turned like itself, so that moving it within the frame moves
    // the picture along the screen's own axes (the pan).
    eng::GameObject* cameraFrame = e.CreateGameObject("CameraFrame");
    cameraFrame->transform.SetEulerAngles(y.cameraEuler);
    eng::GameObject* cameraObject = e.CreateGameObject("Main Camera", &cameraFrame->transform);
    cameraObject->tag = "MainCamera";
    glm::vec3 focus = y.zones[0].cameraFocus;
    // The camera has no turn of its own, so its forward is the frame's, and the frame must be
    // turned first. Stepping back along it keeps the focus in the middle of the picture: with
    // forward (0, -0.6, 0.8), distance 50 and the focus at the origin, the camera stands at (0,
    // 30, -40).
    cameraObject->transform.SetPosition(focus -
                                        cameraObject->transform.Forward() * y.cameraDistance);
    out.camera = cameraObject->AddComponent<eng::Camera>();
    out.camera->orthographicSize = 12.0f;
    // Where the view reaches past the scenery, it shows the deep water colour instead of an edge.
    out.camera->backgroundColor = glm::vec4(y.palette.waterDeep, 1.0f);

    out.effectsCanvas = eng::Canvas::Create(e, "YardEffects", 5);
    content::HudWidgets::FitScreen(out.effectsCanvas);
    auto* pools = e.CreateGameObject("PoolObjectManager")->AddComponent<PoolObjectManager>();
    // Both entries repeat the tag set on their template's root, so the word must be changed in
    // both places. The objects belong under the effects canvas because they are built from
    // RectTransforms.
    pools->listPoolItem.push_back({"money", {CoinText()}, out.effectsCanvas->transform, 6, true});
    pools->listEffectItem.push_back({"tap_fx", TapEffect(), out.effectsCanvas->transform, 4, true});

    // Wiring gets the whole of `out`, so it has to wait until the zones, sale yard, camera and
    // canvas are filled in. The worker panel and template are set only after it.
    CraneBuilder::Wire(e, out, game);
    if (game) {
        game->panelWorker = e.CreateGameObject("Workers");
        game->workerTemplate = WorkerTemplate::Make(y.palette);
    }
    return out;
}

}  // namespace qf

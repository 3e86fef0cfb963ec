#include "content/sale/CompletedShipTemplate.hpp"

#include "content/sale/SaleYardModels.hpp"
#include "content/yard/ShipTemplateBuilder.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/anim/ParticleEffect.hpp"
#include "engine/anim/ParticlePresets.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/sale/CheckShipController.hpp"
#include "game/sale/ShipComController.hpp"
#include "game/sale/WorldBar.hpp"
#include "game/sale/YawLock.hpp"

#include <fmt/format.h>

namespace qf {

namespace {

constexpr float kBarLength = 4.0f;
constexpr glm::vec4 kTestGreen{0.25f, 0.85f, 0.30f, 1.0f};

eng::GameObject* Child(eng::Engine& e, eng::GameObject* parent, const char* name, glm::vec3 at) {
    eng::GameObject* o = e.CreateGameObject(name, &parent->transform);
    o->transform.localPosition = at;
    return o;
}

// Faces the camera whichever way the ship turns: a board's front (+z) towards it, a bar's
// fill (-z) towards it.
void FaceCamera(eng::GameObject* o, float cameraYaw, bool front = true) {
    o->AddComponent<YawLock>()->yaw = cameraYaw + (front ? 180.0f : 0.0f);
}

// The test bar over the ship: a frame and a green fill.
void BuildBar(eng::Engine& e, eng::GameObject* holder, ShipComController* ship, float yaw) {
    eng::GameObject* bar = Child(e, holder, "Bar", {0.0f, 0.0f, 0.0f});
    FaceCamera(bar, yaw, false);
    YardLook::Show(bar, SaleYardModels::BarFrame(kBarLength));
    eng::GameObject* fill = Child(e, bar, "Fill", {0.0f, 0.0f, 0.0f});
    YardLook::Show(fill, SaleYardModels::BarFill(kTestGreen));
    auto* worldBar = bar->AddComponent<WorldBar>();
    worldBar->fill = fill;
    worldBar->length = kBarLength;
    worldBar->SetFillAmount(0.0f);
    ship->progressBar = worldBar;
}

// The magnifying glass over three test points along the deck, and the check board beside.
void BuildInspection(eng::Engine& e, eng::GameObject* root, const ShipBlueprint& ship, float yaw) {
    eng::GameObject* visual = Child(e, root, "Inspection", {0.0f, 0.0f, 0.0f});
    auto* check = visual->AddComponent<CheckShipController>();
    const float top = ShipBlueprint::kCradleHeight + ship.height + 2.2f;
    eng::GameObject* path = Child(e, visual, "RootPath", {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        const float z = ship.length * (-0.32f + 0.32f * static_cast<float>(i));
        Child(e, path, "TestPoint", {-ship.beam * 0.3f, top + (i == 1 ? 0.8f : 0.0f), z});
    }
    check->RootPath = path;

    eng::GameObject* glass = Child(e, visual, "KinhLup", {0.0f, top, -ship.length * 0.32f});
    FaceCamera(glass, yaw);
    YardLook::Show(glass, SaleYardModels::MagnifyingGlass());
    glass->SetActive(false);
    check->KinhLup = glass;

    // Over the bow, clear of the superstructure, where the camera sees it whichever way the
    // ship lies.
    eng::GameObject* board = Child(e, visual, "BangCheck", {0.0f, top + 1.4f, ship.length * 0.38f});
    FaceCamera(board, yaw);
    YardLook::Show(board, SaleYardModels::CheckBoard());
    eng::GameObject* marks = Child(e, board, "Marks", {0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* mark =
            Child(e, marks, "Check", {-0.32f, 0.45f - 0.45f * static_cast<float>(i), 0.16f});
        mark->transform.localScale = glm::vec3(1.6f);
        YardLook::Show(mark, SaleYardModels::CheckMark());
        mark->SetActive(false);
    }
    board->SetActive(false);
    check->BangCheck = board;
}

}  // namespace

eng::Prefab CompletedShipTemplate::Make(const ShipBlueprint& ship, float facingYaw, float speed) {
    return eng::Prefab{
        "ShipComplete" + ship.name, [ship, facingYaw, speed](eng::Engine& e) {
            eng::GameObject* root = e.CreateGameObject("ShipComplete" + ship.name);
            auto* controller = root->AddComponent<ShipComController>();
            controller->speed = speed;

            // Child 0: the finished ship, in the frame of the hull it replaces.
            ShipTemplateBuilder::FinishedShip(e, ship, &root->transform);

            // Child 1: spray at the bow while the ship slides out of its zone.
            eng::GameObject* launch = Child(e, root, "Launch", {0.0f, 0.9f, ship.length * 0.45f});
            eng::ParticleSettings spray = eng::ParticlePresets::Smoke({0.95f, 0.98f, 1.0f, 0.8f});
            spray.loop = true;
            spray.duration = 0.5f;
            spray.rate = 10.0f;
            spray.maxParticles = 40;
            launch->AddComponent<eng::ParticleEffect>(spray);

            // Child 2: the test bar high over the ship.
            eng::GameObject* progress =
                Child(e, root, "Progress",
                      {0.0f, ShipBlueprint::kCradleHeight + ship.height + 6.5f, 0.0f});
            BuildBar(e, progress, controller, facingYaw);
            controller->progressObject = progress;

            // Child 3: the inspection during the test.
            BuildInspection(e, root, ship, facingYaw);
            return root;
        }};
}

}  // namespace qf

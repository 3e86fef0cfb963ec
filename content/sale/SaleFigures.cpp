/*
 * Makes the prefabs for the sale yard's people and its push boat. Each function returns a recipe
 * that builds a fresh object tree when it is run, with the settings it needs captured by value.
 * The three people share one layout: a root that carries the animator and the game controller, and
 * a scaled figure below it that the animator moves. The controller is handed the animator, whose
 * named states are registered here. The push boat has no controller, only a bobbing child.
 */
#include "content/sale/SaleFigures.hpp"

#include "content/models/FigureModel.hpp"
#include "content/models/ModelColors.hpp"
#include "content/sale/SaleYardModels.hpp"
#include "content/yard/YardLook.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/ClipLibrary.hpp"
#include "engine/core/Engine.hpp"
#include "engine/gfx/MeshBuilder.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/sale/CustomerController.hpp"
#include "game/sale/TesterController.hpp"
#include "game/sale/WorkerCelebController.hpp"

namespace qf {

namespace {

// The yard's figures stand a little taller than the model's one unit.
constexpr float kFigureScale = 1.3f;

// A figure as a child of the root, so the animator's sway never fights the walk.
FigureParts Figure(eng::Engine& e, eng::GameObject* root, const FigureLook& look) {
    FigureParts parts = FigureModel::Build(e, &root->transform, look, "Figure");
    // The scale goes on the figure alone, so the root's own transform stays as created for
    // whatever moves it.
    parts.root->transform.localScale = glm::vec3(kFigureScale);
    YardLook::Shadow(root);
    return parts;
}

}  // namespace

eng::Prefab SaleFigures::Tester() {
    return eng::Prefab{"Tester", [](eng::Engine& e) {
                           eng::GameObject* root = e.CreateGameObject("Tester");
                           FigureLook look;
                           look.shirt = {0.96f, 0.96f, 0.96f, 1.0f};
                           look.trousers = {0.20f, 0.24f, 0.32f, 1.0f};
                           look.hat = {0.15f, 0.65f, 0.30f, 1.0f};
                           FigureParts parts = Figure(e, root, look);
                           // A clipboard in the right hand.
                           eng::GameObject* board =
                               e.CreateGameObject("Clipboard", &parts.armRight->transform);
                           // The offset and tilt are in the arm's frame, so the board follows the
                           // arm when it moves.
                           board->transform.localPosition = {0.0f, -0.3f, 0.1f};
                           board->transform.SetLocalEulerAngles({-60.0f, 0.0f, 0.0f});
                           YardLook::Show(board, SaleYardModels::CheckBoard());
                           // This is the same check board mesh that hangs over a ship during its
                           // inspection, shrunk to 0.16 of that size to fit a hand.
                           board->transform.localScale = glm::vec3(0.16f);
                           auto* anim = root->AddComponent<eng::Animator>();
                           // The animator sits on the root beside the controller, but it poses the
                           // figure child.
                           anim->SetTarget(parts.root);
                           anim->AddState("check", eng::ClipLibrary::Nod(9.0f, 0.9f));
                           root->AddComponent<TesterController>()->anim = anim;
                           return root;
                       }};
}

// The speed is copied into the recipe and given to the controller of each customer made from it.
eng::Prefab SaleFigures::Customer(float speed) {
    return eng::Prefab{
        "Customer", [speed](eng::Engine& e) {
            eng::GameObject* root = e.CreateGameObject("Customer");
            FigureLook look;
            look.shirt = {0.16f, 0.18f, 0.30f, 1.0f};
            look.trousers = {0.12f, 0.13f, 0.20f, 1.0f};
            look.boots = {0.08f, 0.08f, 0.08f, 1.0f};
            // Turns off the hard hat, because the top hat built below takes its place on the head.
            look.hardHat = false;
            FigureParts parts = Figure(e, root, look);
            // A top hat and a gold tie: the buyer.
            eng::GameObject* hat = e.CreateGameObject("Hat", &parts.head->transform);
            hat->transform.localPosition = {0.0f, 0.21f, 0.0f};
            // The lambda captures nothing, so one fixed key suits every customer. Both cylinders
            // share a base point: the wide one, 0.03 high, is the brim and the narrow one, 0.2
            // high, the crown.
            YardLook::Show(hat, YardLook::Shared("customerhat", [](eng::MeshBuilder& b) {
                               b.Cylinder({0.0f, 0.0f, 0.0f}, 0.17f, 0.03f, 10, ModelColors::kDark);
                               b.Cylinder({0.0f, 0.0f, 0.0f}, 0.11f, 0.2f, 10, ModelColors::kDark);
                           }));
            eng::GameObject* tie = e.CreateGameObject("Tie", &parts.body->transform);
            YardLook::Show(
                tie, YardLook::Shared("customertie", [](eng::MeshBuilder& b) {
                    // The offset, 0.63 up and 0.11 forward, is part of the mesh, so the tie's
                    // object can stay at the body's origin.
                    b.Box({0.0f, 0.63f, 0.11f}, {0.06f, 0.2f, 0.01f}, {1.0f, 0.80f, 0.15f, 1.0f});
                }));
            auto* anim = root->AddComponent<eng::Animator>();
            anim->SetTarget(parts.root);
            anim->AddState("walk", eng::ClipLibrary::WalkSway(7.0f, 0.05f, 0.35f));
            anim->AddState("talk", eng::ClipLibrary::Nod(10.0f, 0.5f));
            auto* customer = root->AddComponent<CustomerController>();
            customer->anim = anim;
            customer->speed = speed;
            return root;
        }};
}

// The palette is captured by value, so the prefab can still be run after the caller's palette is
// gone.
eng::Prefab SaleFigures::CelebWorker(const YardPalette& palette) {
    return eng::Prefab{"WorkerCeleb", [palette](eng::Engine& e) {
                           eng::GameObject* root = e.CreateGameObject("WorkerCeleb");
                           FigureLook look;
                           look.shirt = glm::vec4(palette.workerSuit, 1.0f);
                           look.hat = glm::vec4(palette.hardHat, 1.0f);
                           FigureParts parts = Figure(e, root, look);
                           // Both arms up while they cheer.
                           parts.armLeft->transform.SetLocalEulerAngles({0.0f, 0.0f, -150.0f});
                           // The opposite sign mirrors the left arm's turn.
                           parts.armRight->transform.SetLocalEulerAngles({0.0f, 0.0f, 150.0f});
                           auto* anim = root->AddComponent<eng::Animator>();
                           anim->SetTarget(parts.root);
                           anim->AddState("walk", eng::ClipLibrary::WalkSway(7.0f, 0.05f, 0.3f));
                           anim->AddState("celeb", eng::ClipLibrary::Celebrate(0.45f, 0.7f));
                           root->AddComponent<WorkerCelebController>()->anim = anim;
                           return root;
                       }};
}

// Only the sign of side matters, and zero counts as the port side.
eng::Prefab SaleFigures::PushBoat(float side) {
    return eng::Prefab{
        "PushBoat", [side](eng::Engine& e) {
            eng::GameObject* root = e.CreateGameObject("PushBoat");
            eng::GameObject* boat = e.CreateGameObject("Boat", &root->transform);
            // Placed 1 unit to the ship's +x and 1 towards its stern, it lies
            // alongside the ship's quarter, clear of the widest hull, and
            // tows it lashed to its side.
            boat->transform.localPosition = {side > 0.0f ? 1.85f : -3.85f, -0.35f, -1.5f};
            YardLook::Show(boat, SaleYardModels::PushBoat());
            // Bobbing the child leaves the root free to be moved along the route.
            auto* bob = boat->AddComponent<eng::Animator>();
            bob->AddState("bob", eng::ClipLibrary::Bob(0.08f, 1.4f));
            // As the default state it needs no controller to start it, unlike the states of the
            // figures above.
            bob->SetDefaultState("bob");
            return root;
        }};
}

}  // namespace qf

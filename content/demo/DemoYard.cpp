#include "content/demo/DemoYard.hpp"

#include "content/demo/DemoWalker.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace content {

void DemoYard::Build(eng::Engine& engine) {
    eng::GameObject* root = engine.CreateGameObject("DemoYard");

    eng::GameObject* quay = engine.CreateGameObject("Quay", &root->transform);
    quay->transform.localPosition = {0.0f, 0.0f, -2.0f};

    eng::GameObject* water = engine.CreateGameObject("Water", &root->transform);
    water->transform.localPosition = {0.0f, -0.3f, 4.0f};

    eng::GameObject* ship = engine.CreateGameObject("Ship", &root->transform);
    ship->transform.localPosition = {0.0f, 0.0f, 3.0f};

    eng::GameObject* worker = engine.CreateGameObject("Worker", &root->transform);
    auto* walker = worker->AddComponent<DemoWalker>();
    walker->from = {-3.0f, 0.25f, -1.0f};
    walker->to = {3.0f, 0.25f, -1.0f};
}

}  // namespace content

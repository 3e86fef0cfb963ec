#include "content/scenes/LoadingScene.hpp"

#include "content/scenes/ShipTypes.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/core/LoadingController.hpp"
#include "game/core/LoadingManager.hpp"

namespace content {

void BuildLoadingScene(eng::Engine& engine) {
    // Its own root object: it survives the switch to the yard, the rest of the scene does not.
    engine.CreateGameObject("LoadingManager")->AddComponent<qf::LoadingManager>();
    engine.CreateGameObject("LoadingController")->AddComponent<qf::LoadingController>()->shipdata =
        ShipTypes();
}

}  // namespace content

/*
 * Binds each scene index to the function that builds the scene; both yards share one builder,
 * which a small lambda calls with map 0 or 1.
 */
#include "content/scenes/RegisterScenes.hpp"

#include "content/scenes/LoadingScene.hpp"
#include "content/scenes/ThankyouScene.hpp"
#include "content/scenes/YardScene.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/LoadingManager.hpp"

namespace content {

void RegisterScenes(eng::Engine& engine) {
    // The loading manager works out scene numbers of its own, so renumbering on one side alone
    // stops the build here instead of loading the wrong scene.
    static_assert(qf::LoadingManager::YardSceneIndex(0) == SceneIndex::kYardMap0);
    static_assert(qf::LoadingManager::YardSceneIndex(1) == SceneIndex::kYardMap1);
    static_assert(qf::LoadingManager::kThankyouSceneIndex == SceneIndex::kThankyou);
    engine.scenes.Register(SceneIndex::kLoading, "Loading", BuildLoadingScene);
    engine.scenes.Register(SceneIndex::kYardMap0, "Yard map 0",
                           [](eng::Engine& e) { BuildYardScene(e, 0); });
    engine.scenes.Register(SceneIndex::kYardMap1, "Yard map 1",
                           [](eng::Engine& e) { BuildYardScene(e, 1); });
    engine.scenes.Register(SceneIndex::kThankyou, "Thank you", BuildThankyouScene);
}

}  // namespace content

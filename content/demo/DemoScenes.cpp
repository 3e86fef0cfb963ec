/*
 * Hands the engine's scene list the demo yard's build function under index 0.
 */
#include "content/demo/DemoScenes.hpp"

#include "content/demo/DemoYard.hpp"
#include "engine/core/Engine.hpp"

namespace content {

void RegisterDemoScenes(eng::Engine& engine) {
    engine.scenes.Register(0, DemoYard::kSceneName, &DemoYard::Build);
}

}  // namespace content

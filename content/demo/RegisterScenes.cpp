#include "content/demo/RegisterScenes.hpp"

#include "content/demo/DemoYard.hpp"
#include "engine/core/Engine.hpp"

namespace content {

// Until the game's own scenes exist, the demo yard stands in as scene 0 and the summary keeps
// its zeros.
void RegisterScenes(eng::Engine& engine, const eng::AppOptions& /*options*/,
                    eng::SummaryProvider& /*summary*/) {
    engine.scenes.Register(0, DemoYard::kSceneName, &DemoYard::Build);
}

}  // namespace content

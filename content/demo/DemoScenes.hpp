#pragma once

namespace eng {
class Engine;
}

namespace content {

// Registers the demo yard as scene 0: what `quayforge --demo` opens instead of the game, and the
// fixed scene the screenshot tests draw whatever the game's own scenes look like.
void RegisterDemoScenes(eng::Engine& engine);

}  // namespace content

#pragma once

namespace eng {
class Engine;
}

namespace content {

// Registers the demo yard as scene 0, the stand-in the binary opens while the game's own scenes
// are not there, and the fixed scene the screenshot tests draw.
void RegisterDemoScenes(eng::Engine& engine);

}  // namespace content

#pragma once

namespace eng {
class Engine;
}

namespace content {

// Scene 0: the loading bar, the current map's holder and the first-launch keys.
void BuildLoadingScene(eng::Engine& engine);

}  // namespace content

#pragma once

namespace eng {
class Engine;
}

namespace content {

// Scene 3: the thank-you screen shown when the player leaves from the settings.
void BuildThankyouScene(eng::Engine& engine);

}  // namespace content

#pragma once

namespace eng {
class Engine;
}

namespace content {

// Build indices of the game's scenes.
struct SceneIndex {
    static constexpr int kLoading = 0;
    static constexpr int kYardMap0 = 1;
    static constexpr int kYardMap1 = 2;
    static constexpr int kThankyou = 3;
};

// Registers the loading scene, the two yards and the thank-you scene under their indices.
void RegisterScenes(eng::Engine& engine);

}  // namespace content

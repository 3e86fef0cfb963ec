#pragma once

namespace eng {
class Engine;
}

namespace content {

// Build indices of the game's scenes.
namespace SceneIndex {
inline constexpr int kLoading = 0;
inline constexpr int kYardMap0 = 1;
inline constexpr int kYardMap1 = 2;
inline constexpr int kThankyou = 3;
}  // namespace SceneIndex

// Registers the loading scene, the two yards and the thank-you scene under their indices.
void RegisterScenes(eng::Engine& engine);

}  // namespace content

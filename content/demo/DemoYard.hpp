#pragma once

namespace eng {
class Engine;
}

namespace content {

// The small stand-in yard the binary opens until the game's own scenes exist: a quay, water,
// a box ship, a pacing figure, a HUD label and a button that answers taps.
class DemoYard {
public:
    static constexpr const char* kSceneName = "demo yard";
    // Builds the scene's objects into the engine (a scene builder).
    static void Build(eng::Engine& engine);
};

}  // namespace content

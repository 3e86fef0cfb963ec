#pragma once

namespace eng {
class Engine;
}

namespace content {

// A small yard apart from the game for trying the platform: a quay, water, a box ship, a pacing
// figure, a HUD label, a button that answers taps, music and a click.
class DemoYard {
public:
    static constexpr const char* kSceneName = "demo yard";
    // Builds the scene's objects into the engine (a scene builder).
    static void Build(eng::Engine& engine);
};

}  // namespace content

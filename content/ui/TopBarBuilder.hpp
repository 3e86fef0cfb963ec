#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
}

namespace content {

// The top of the HUD: the money with its coin, the level label with its bar, and the level-up
// button that shows when the bar is full.
class TopBarBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui);
};

}  // namespace content

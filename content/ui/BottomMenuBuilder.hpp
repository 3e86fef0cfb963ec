#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
}

namespace content {

// The bottom menu's five entries (shop, managers, home, map, settings) with their highlights,
// icons, the lock on the map entry and the notice shown when it opens.
class BottomMenuBuilder {
public:
    static constexpr float kHeight = 220.0f;
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui);
};

}  // namespace content

#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
}

namespace content {

// The managers screen of the bottom menu: one row per captain slot of the map.
class ManagersPopupBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui);
};

}  // namespace content

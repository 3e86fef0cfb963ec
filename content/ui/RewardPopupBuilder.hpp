#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class PopupLevelUp;
}  // namespace qf

namespace content {

// The level-up popup and the offline-income popup, each with its amount and the collects of 1,
// 2 and 5 times it.
class RewardPopupBuilder {
public:
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                      qf::PopupLevelUp* handlers);
};

}  // namespace content

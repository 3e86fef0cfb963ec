#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class SaleManager;
}  // namespace qf

namespace content {

// The sale-upgrade popup: the sliding panel with its title, the buy amount toggle, the sale
// price and test speed rows, the close button and the purchase effect, with its handlers.
class SaleUpgradePopupBuilder {
public:
    static constexpr float kPanelWidth = 1040.0f;
    static constexpr float kPanelHeight = 640.0f;
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                      qf::SaleManager* sale);
};

}  // namespace content

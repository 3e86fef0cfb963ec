#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class PopupUpgrade;
}  // namespace qf

namespace content {

// The zone upgrade popup: the sliding panel with the zone's title, the zone steps, the buy
// amount toggle, one row panel per zone and the unlock panel; the input mask of an unlock; the
// upgrade effects; and the notice that a new map can be bought.
class UpgradePopupBuilder {
public:
    static constexpr float kPanelHeight = 870.0f;
    static void Build(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                      qf::PopupUpgrade* popup);
};

}  // namespace content

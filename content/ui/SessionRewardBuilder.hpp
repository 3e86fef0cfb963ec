#pragma once

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {
class GameUIManager;
class PopupSessionReward;
}  // namespace qf

namespace content {

// The time-online rewards: the HUD's gift box with its countdown and "new" badge, and the
// popup with a card per reward (time, picture, sum, claim button, claimed mark).
class SessionRewardBuilder {
public:
    // The gift box stands under every popup; the popup above the other HUD.
    static void BuildGiftBox(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                             qf::PopupSessionReward* popup);
    static void BuildPopup(eng::Engine& engine, eng::Transform* canvas, qf::GameUIManager* ui,
                           qf::PopupSessionReward* popup);
};

}  // namespace content

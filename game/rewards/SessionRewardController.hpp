#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/core/YardHud.hpp"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace qf {

// One row of the time-online rewards: its time and sum, its state (counted down, ready,
// claimed) and its claim button.
class SessionRewardController : public eng::Component {
public:
    // The yard's HUD, handed by the builder; null once it is gone.
    eng::WeakRef<YardHud> hud;

    int idSession = 0;
    eng::GameObject* imageBGCurrent = nullptr;
    eng::Text* textTime = nullptr;
    eng::Text* textMoneyReward = nullptr;
    eng::Button* buttonClaim = nullptr;
    // The claim button's label: "Claim" when the row is ready, else the play time still due.
    eng::Text* textClaim = nullptr;
    eng::Image* imageIconReady = nullptr;
    // Shown one row after another by the popup's opening animation.
    eng::GameObject* icon = nullptr;
    eng::GameObject* imageShadow = nullptr;
    eng::GameObject* imageReadyEff = nullptr;
    eng::GameObject* imageClaimed = nullptr;

    // A time-online reward pays this share of the yard's income over the row's time, and at
    // least the table's sum.
    static constexpr double kIncomeShare = 0.15;
    static double Reward(double tableReward, int seconds, double incomePerSecond);

    // Pays the row's sum once; the third claim of the day hides the gift box.
    void OnClaim();
};

}  // namespace qf

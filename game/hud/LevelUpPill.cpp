/*
 * Keeps the level-up button's reward line current and makes the button pulse while it is enabled.
 * Enabling also gives the level bar its ready colour, and disabling undoes both the colour and the
 * scale. Both timers run on unscaled time, so a change of the game's time scale does not alter
 * their pace.
 */
#include "game/hud/LevelUpPill.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameState.hpp"
#include "game/core/UnitConverter.hpp"
#include "game/rewards/PopupLevelUp.hpp"

#include <cmath>

namespace qf {

namespace {

// The reward follows the income, which changes with every purchase: twice a second is enough.
constexpr float kRefreshSeconds = 0.5f;
constexpr float kPulseSeconds = 1.2f;
constexpr float kPulseGrowth = 0.06f;
constexpr float kTwoPi = 6.28318531f;

}  // namespace

std::string LevelUpPill::RewardText(double reward) {
    return "+" + UnitConverter::Convert(reward);
}

void LevelUpPill::OnEnable() {
    pulseTime = 0.0f;
    Refresh();
    if (imageBar) {
        imageBar->color = barReadyColor;
    }
}

void LevelUpPill::OnDisable() {
    // Update may have stopped in mid-pulse, so the scale is put back to 1 here.
    gameObject->transform.localScale = {1.0f, 1.0f, 1.0f};
    if (imageBar) {
        imageBar->color = barColor;
    }
}

void LevelUpPill::Update() {
    const float dt = GetTime().unscaledDeltaTime;
    timeSinceRefresh += dt;
    if (timeSinceRefresh >= kRefreshSeconds) {
        Refresh();
    }
    pulseTime = std::fmod(pulseTime + dt, kPulseSeconds);
    // The scale is 1.0 at 0 s, peaks at 1.06 at 0.6 s and is back at 1.0 at 1.2 s, so the wrap
    // causes no jump.
    const float s =
        1.0f + kPulseGrowth * 0.5f * (1.0f - std::cos(kTwoPi * pulseTime / kPulseSeconds));
    gameObject->transform.localScale = {s, s, 1.0f};
}

void LevelUpPill::Refresh() {
    timeSinceRefresh = 0.0f;
    if (textReward) {
        const std::string text = RewardText(PopupLevelUp::LevelRewardNow(state.numLevel));
        if (textReward->text != text) {
            textReward->text = text;
        }
    }
}

}  // namespace qf

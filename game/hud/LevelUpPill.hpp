#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec4.hpp>

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace qf {

struct GameState;

// The level-up button's face while it waits: it says what a tap pays and pulses, and the full
// level bar beside it turns gold, so a full bar reads as "ready to collect", not as a level
// that did not rise.
class LevelUpPill : public eng::Component {
public:
    explicit LevelUpPill(GameState& yardState) : state(yardState) {}

    // --- scene references, set by the HUD's builder ---
    eng::Text* textReward = nullptr;
    eng::Image* imageBar = nullptr;
    glm::vec4 barColor{1.0f};
    glm::vec4 barReadyColor{1.0f};

    // The reward line as the button shows it, say "+1.5K".
    static std::string RewardText(double reward);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Refresh();

    GameState& state;
    float timeSinceRefresh = 0.0f;
    float pulseTime = 0.0f;
};

}  // namespace qf

#pragma once
#include "bot/BotStep.hpp"

#include <optional>

namespace eng {
class Engine;
}  // namespace eng

namespace bot {

// The first-run lesson as a player takes it: taps what the lesson shows (its panel's button,
// the ring round a control, the hand) and waits while it shows nothing to tap, as while the
// first workers walk to the ship.
class LessonGuide {
public:
    // The lesson is shown and not yet finished.
    static bool Running();
    // The tap the lesson asks for now, answered when the lesson moves on; nothing while it
    // asks for none.
    static std::optional<BotStep> NextTap(const eng::Engine& engine);
};

}  // namespace bot

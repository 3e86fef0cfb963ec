#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <optional>
#include <string>

namespace bot {

// One thing a player does: tap a control (or just wait) and see the game answer. `where` finds
// the control's screen point while a player could press it; `done` is the answer that shows
// the tap was taken.
struct BotStep {
    std::string what;
    // Where to tap, or nothing while the control cannot be pressed; unset for a plain wait.
    std::function<std::optional<glm::vec2>()> where;
    std::function<bool()> done;
    // Set for a drag: the finger goes down at `where`, moves by this much and lifts.
    std::function<glm::vec2()> dragBy;
    // Of a drag: frames the finger rests at its end before it lifts (no fling).
    int restFrames = 0;
    // Seconds to wait for the control to appear and, after the tap, for the answer.
    double timeout = 4.0;
    // Runs when the answer came (bookkeeping of what the step bought).
    std::function<void()> onDone;
};

}  // namespace bot

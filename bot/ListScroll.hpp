#pragma once
#include "bot/BotStep.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Button;
}  // namespace eng

namespace bot {

class GameSession;

// Scrolls a long list as a player does: a finger drags the list that holds a button until the
// button stands inside the list's window, then rests before it lifts so the list does not coast
// past it.
class ListScroll {
public:
    // Drags (a few at most) that bring the button into its list's window; each is skipped once
    // the button can be pressed, so a button already in view costs nothing.
    static std::vector<BotStep> Towards(GameSession& session,
                                        std::function<const eng::Button*()> button,
                                        const std::string& what);
};

}  // namespace bot

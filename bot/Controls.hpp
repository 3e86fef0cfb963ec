#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <string_view>

namespace eng {
class Button;
class Engine;
class GameObject;
}  // namespace eng

namespace bot {

// Where the player would put a finger: the screen points of the real buttons (from the UI
// tree) and yard objects (through the yard camera), and only while a player could see them.
class Controls {
public:
    // The centre of a button that is shown, answers presses and is the topmost thing under its
    // centre; nothing when it is hidden, disabled or covered.
    static std::optional<glm::vec2> ButtonPoint(const eng::Engine& engine,
                                                const eng::Button* button);
    // The centre of the button whether a player could press it or not (to show that a tap
    // there does nothing).
    static std::optional<glm::vec2> ButtonCentre(const eng::Button* button);
    // Which buttons a search looks at: all of them, or only those under shown objects.
    enum class Look { Any, Shown };
    // The first button named `name` at or below `root`, or null.
    static eng::Button* FindButton(const eng::GameObject* root, std::string_view name,
                                   Look look = Look::Any);
    // A point of the object's box collider that the camera sees on the screen, with no HUD over
    // it and no nearer collider in the way; nothing when none of a few tried points is clear.
    static std::optional<glm::vec2> WorldPoint(const eng::Engine& engine,
                                               const eng::GameObject* object);
    // Whether the object is shown.
    static bool Shown(const eng::GameObject* object);
};

}  // namespace bot

#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>

namespace eng {

class Input;

// A platform's touches and mouse as the engine's finger ids, shared by every platform backend:
// a touch keeps the lowest id free when it went down (as a phone numbers its fingers), the held
// left mouse button is finger 0, and the first finger on the glass also drives the mouse, as on
// a phone. Positions arrive already in drawable pixels with the origin at the bottom left.
class FingerSlots {
public:
    // Fingers followed at once; a further touch is ignored until one lifts.
    static constexpr int kMaxFingers = 10;

    explicit FingerSlots(Input& input);

    // A touch by the platform's own identifier. A move or lift of an identifier that holds no
    // id (down before the game listened, beyond the limit, or forgotten) is ignored.
    void TouchDown(std::int64_t identifier, glm::vec2 position);
    void TouchMove(std::int64_t identifier, glm::vec2 position);
    void TouchUp(std::int64_t identifier, glm::vec2 position);

    // A mouse button in the game's numbering (0 left, 1 right, 2 middle).
    void MouseButton(int button, bool down, glm::vec2 position);
    void MouseMove(glm::vec2 position);

    // Touches currently holding an id (the mouse excluded).
    int ActiveTouchCount() const;
    // Drops every touch and the held mouse, so their late events are ignored; pair it with
    // Input::Clear when the window or page goes away mid-press.
    void Forget();

private:
    int Find(std::int64_t identifier) const;

    Input& input;
    // Engine finger id i belongs to platform touch identifiers[i] while used[i].
    std::array<std::int64_t, kMaxFingers> identifiers{};
    std::array<bool, kMaxFingers> used{};
    bool mouseFingerDown = false;
    // The touch that also drives the mouse state; -1 for none.
    int primaryFinger = -1;
};

}  // namespace eng

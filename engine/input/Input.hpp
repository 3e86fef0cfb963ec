#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen, in screen pixels with the origin at the bottom left.
struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

// New keys go after Other, so the key numbers kept in recordings keep their meaning.
enum class Key { Back, Space, Enter, Left, Right, Up, Down, F11, Other, Q };
constexpr Key kLastKey = Key::Q;

// One raw event as a platform feeds it: which feed, its finger, mouse button or key, and its
// values. A session being recorded keeps these, and a playback feeds them again.
struct InputFeed {
    enum class Kind {
        FingerDown,
        FingerMove,
        FingerUp,
        MouseMove,
        MouseButton,
        Scroll,
        Key,
        Clear
    };
    Kind kind = Kind::Clear;
    int id = 0;
    glm::vec2 position{0.0f};
    bool down = false;
    float amount = 0.0f;
};

// The input state of the current frame. A platform (or a test) feeds raw events between frames;
// BeginFrame turns them into this frame's phases and "down/up this frame" flags.
class Input {
public:
    // --- read by the game ---
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    const Touch& GetTouch(int i) const { return touches.at(static_cast<size_t>(i)); }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    glm::vec2 MousePosition() const { return mousePosition; }
    // Mouse wheel movement this frame (positive away from the user).
    float MouseScroll() const { return scroll; }
    bool GetKey(Key key) const { return keysHeld.count(key) > 0; }
    bool GetKeyDown(Key key) const { return keysDown.count(key) > 0; }

    // --- fed by a platform or a test, between frames ---
    void FingerDown(int fingerId, glm::vec2 position);
    void FingerMove(int fingerId, glm::vec2 position);
    void FingerUp(int fingerId, glm::vec2 position);
    void MouseMove(glm::vec2 position);
    void MouseButton(int button, bool down);
    void Scroll(float amount);
    void KeyEvent(Key key, bool down);
    // Forgets every finger and button (the window lost its surface, a scene was left).
    void Clear();
    // Any of the feeds above, as a recording holds it.
    void Feed(const InputFeed& event);
    // Sees every feed above as it comes, before it takes effect (a session's recording).
    std::function<void(const InputFeed&)> onFeed;

    // How many feeds have come so far: a platform tells from it that the player did something.
    long long FeedCount() const { return feedCount; }

    // Called by the engine at the start of each frame.
    void BeginFrame();

private:
    mutable long long feedCount = 0;
    void Report(const InputFeed& event) const;

    struct Finger {
        int id;
        glm::vec2 position;
        glm::vec2 lastPosition;
        bool down;                    // still on the glass
        bool began;                   // went down since the last frame
        bool ended;                   // lifted since the last frame
        bool pendingRelease = false;  // pressed and lifted within one frame
    };
    std::vector<Finger> fingers;
    std::vector<Touch> touches;
    glm::vec2 mousePosition{0.0f};
    std::array<bool, 3> buttons{};
    std::array<bool, 3> buttonsPressedEvent{};
    std::array<bool, 3> buttonsReleasedEvent{};
    std::array<bool, 3> buttonsDownFrame{};
    std::array<bool, 3> buttonsUpFrame{};
    float pendingScroll = 0.0f;
    float scroll = 0.0f;
    std::set<Key> keysHeld;
    std::set<Key> pendingKeysDown;
    std::set<Key> keysDown;
};

}  // namespace eng

#pragma once
#include <functional>
#include <string>

namespace eng {
class Engine;
class GameObject;
class Transform;
}  // namespace eng

namespace content {

// A popup frame: a rounded panel with its title and a close button, which slides in when shown.
// Menu frames stand above the bottom menu and leave the yard visible around them; modal frames
// dim the whole screen and take every press. A frame without a close handler has no close
// button (its own buttons close it).
class FramePopupBuilder {
public:
    struct Frame {
        eng::GameObject* root = nullptr;
        // Where the frame's content goes.
        eng::Transform* body = nullptr;
    };
    static Frame Menu(eng::Engine& engine, eng::Transform* canvas, const std::string& name,
                      const std::string& title, std::function<void()> onClose);
    static Frame Modal(eng::Engine& engine, eng::Transform* canvas, const std::string& name,
                       const std::string& title, float width, float height,
                       std::function<void()> onClose);
};

}  // namespace content

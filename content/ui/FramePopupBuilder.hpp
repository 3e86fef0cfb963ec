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
// button (its own buttons close it). On a screen too short for a frame, the frame keeps within
// the screen and its body scrolls.
class FramePopupBuilder {
public:
    struct Frame {
        eng::GameObject* root = nullptr;
        // Where the frame's content goes.
        eng::Transform* body = nullptr;
        // The rounded panel holding the title, the close button and the body.
        eng::Transform* panel = nullptr;
    };
    // The height a menu's body has on the reference screen, which menu layouts are made for.
    static const float kMenuBodyHeight;
    // A menu's body scrolls a content of at least contentHeight where the screen is too short
    // for it; a menu that scrolls a list of its own passes 0 and gets a body as tall as the
    // screen allows.
    static Frame Menu(eng::Engine& engine, eng::Transform* canvas, const std::string& name,
                      const std::string& title, std::function<void()> onClose,
                      float contentHeight = kMenuBodyHeight);
    static Frame Modal(eng::Engine& engine, eng::Transform* canvas, const std::string& name,
                       const std::string& title, float width, float height,
                       std::function<void()> onClose);
    // The body of a frame built here, found from its root; null for anything else.
    static eng::Transform* BodyOf(eng::GameObject* root);
};

}  // namespace content

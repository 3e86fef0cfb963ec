#pragma once
#include "engine/scene/Object.hpp"
#include "engine/ui/Rect.hpp"

#include <glm/vec2.hpp>

namespace eng {

class Button;
class Engine;
class ScrollView;
struct PointerFrame;

// Hands the primary pointer to the UI before the world sees it: presses and clicks of buttons,
// drags of scroll views. A press that lands on the UI is marked so world taps ignore it.
//
// The second tap of a double tap belongs to the button the first one clicked: when the click
// has put something else on that spot (a button that takes the clicked one's place, the yard
// under a popup that closed), that press goes to nobody.
class UiInput {
public:
    // Movement in pixels after which a press over a scroll view becomes a drag of it.
    float dragThreshold = 10.0f;
    // How soon after a click, in real seconds, a press on its spot is the second tap of a
    // double tap (a phone's double-tap time).
    double doubleTapSeconds = 0.3;

    void Process(Engine& engine, PointerFrame& pointer);

private:
    void Press(Engine& engine, PointerFrame& pointer);
    void Release(Engine& engine, const PointerFrame& pointer);
    // The press is the second tap on the spot of a click that something else holds now.
    bool IsTapThrough(const Engine& engine, glm::vec2 at, const Button* under) const;

    WeakRef<Button> button;
    WeakRef<ScrollView> scroll;
    bool dragging = false;
    // The last click: when, which button and the screen area it had then.
    double clickTime = 0.0;
    bool clicked = false;
    WeakRef<Button> clickButton;
    Rect clickArea;
};

}  // namespace eng

#pragma once
#include "engine/scene/Object.hpp"

#include <glm/vec2.hpp>

namespace eng {

class Button;
class Engine;
class ScrollView;
struct PointerFrame;

// Hands the primary pointer to the UI before the world sees it: presses and clicks of buttons,
// drags of scroll views. A press that lands on the UI is marked so world taps ignore it.
class UiInput {
public:
    // Movement in pixels after which a press over a scroll view becomes a drag of it.
    float dragThreshold = 10.0f;

    void Process(Engine& engine, PointerFrame& pointer);

private:
    void Press(Engine& engine, PointerFrame& pointer);
    void Release(Engine& engine, const PointerFrame& pointer);

    WeakRef<Button> button;
    WeakRef<ScrollView> scroll;
    bool dragging = false;
};

}  // namespace eng

#pragma once
#include "engine/scene/Object.hpp"

#include <glm/vec2.hpp>

namespace eng {

class Collider;
class Component;
class Engine;
class GameObject;
struct PointerFrame;

// World taps: a press not taken by the UI goes to the nearest collider under the pointer (seen
// through the main camera), which gets OnMouseDown; its release gives OnMouseUp, and
// OnMouseUpAsButton when the pointer is still over that collider.
class TapPicker {
public:
    void Process(Engine& engine, const PointerFrame& pointer);

    // The nearest collider under a screen point through the main camera, or null.
    static Collider* Pick(const Engine& engine, glm::vec2 screen);

private:
    // Calls a tap hook on every active and enabled component of the object.
    static void Send(GameObject* object, void (Component::*hook)());

    WeakRef<Collider> pressed;
};

}  // namespace eng

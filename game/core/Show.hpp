#pragma once

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace qf {

// Shows or hides a scene reference that a scene may leave unset: the popups, cards and lessons
// hide their optional parts through this instead of testing each one.
void Show(eng::GameObject* object, bool shown);
// The same for the object a button, label or image sits on.
void Show(eng::Component* component, bool shown);

}  // namespace qf

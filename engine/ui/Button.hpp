#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/UiEvent.hpp"

#include <glm/vec4.hpp>

namespace eng {

class Graphic;

// A pressable UI element: tints its graphic while pressed or disabled and calls its click
// listeners when a press is released over it.
class Button : public Component {
public:
    bool interactable = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // The graphic tinted; the first graphic on the object unless set.
    WeakRef<Graphic> targetGraphic;

    // Called when a press goes down on the button, and when it is released over it.
    UiEvent onDown;
    UiEvent onClick;

    // Interactable and active: presses act on it.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }
    bool IsPressed() const { return pressed; }
    glm::vec4 CurrentTint() const;

    // Pointer steps, called by the UI input.
    void PointerDown();
    // Ends the press; a release over the button clicks it. Whether it clicked.
    bool PointerUp(bool overButton);
    // Ends the press without a click (the press became a scroll drag).
    void CancelPress() { pressed = false; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool pressed = false;
};

}  // namespace eng

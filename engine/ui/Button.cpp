/*
 * Ties a button to the graphic it tints and turns pointer steps into listener calls: enabling
 * makes the button its graphic's tint source, PointerDown arms a press, and PointerUp clicks only
 * if that press is still armed.
 */
#include "engine/ui/Button.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

void Button::Awake() {
    if (!targetGraphic) {
        targetGraphic = gameObject->GetComponent<Graphic>();
    }
}

void Button::OnEnable() {
    if (!targetGraphic) {
        targetGraphic = gameObject->GetComponent<Graphic>();
    }
    if (Graphic* g = targetGraphic.Get()) {
        g->tintSource = WeakRef<Button>(this);
    }
}

void Button::OnDisable() {
    // A press does not outlive disabling, so a later release cannot click.
    pressed = false;
}

glm::vec4 Button::CurrentTint() const {
    if (!interactable) {
        return disabledColor;
    }
    return pressed ? pressedColor : normalColor;
}

void Button::PointerDown() {
    if (!IsInteractable()) {
        return;
    }
    pressed = true;
    onDown.Invoke();
}

bool Button::PointerUp(bool overButton) {
    bool wasPressed = pressed;
    // Cleared before the listeners run, so they already see the button unpressed.
    pressed = false;
    if (wasPressed && overButton && IsInteractable()) {
        onClick.Invoke();
        return true;
    }
    return false;
}

}  // namespace eng

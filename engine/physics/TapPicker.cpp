/*
 * Turns pointer presses and releases into tap hooks on the collider under the pointer. A press
 * stores the collider it hit, and the release goes to that one, wherever the pointer is by then.
 */
#include "engine/physics/TapPicker.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/PointerTracker.hpp"

#include <vector>

namespace eng {

Collider* TapPicker::Pick(const Engine& engine, glm::vec2 screen) {
    const Camera* camera = Camera::Main(engine);
    if (!camera) {
        return nullptr;
    }
    RaycastHit hit;
    if (!Physics::Raycast(engine, camera->ScreenPointToRay(screen), hit,
                          camera->farClipPlane - camera->nearClipPlane)) {
        return nullptr;
    }
    return hit.collider;
}

void TapPicker::Send(GameObject* object, void (Component::*hook)()) {
    // Hooks may destroy or add components; call only those present and alive at the start.
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : object->Components()) {
        targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        // Checked just before each call, since an earlier hook may have disabled this component or
        // its object.
        if (c && c->IsActiveAndEnabled()) {
            (c->*hook)();
        }
    }
}

void TapPicker::Process(Engine& engine, const PointerFrame& pointer) {
    if (pointer.pressed) {
        // Cleared even when the press lands on the UI, so its release cannot reach a collider from
        // an earlier press.
        pressed = WeakRef<Collider>();
        if (pointer.pressOverUi) {
            return;
        }
        if (Collider* hit = Pick(engine, pointer.position)) {
            pressed = hit;
            Send(hit->gameObject, &Component::OnMouseDown);
        }
    }
    // Not an else branch: a press and release in the same frame are both handled, in that order.
    if (pointer.released) {
        Collider* down = pressed.Get();
        pressed = WeakRef<Collider>();
        if (!down) {
            return;
        }
        Send(down->gameObject, &Component::OnMouseUp);
        // A canceled press still gets OnMouseUp but never counts as a click. The OnMouseUp hooks
        // may have destroyed the collider or moved another in front, so it is checked and picked
        // anew.
        if (!pointer.canceled && down->IsAlive() && Pick(engine, pointer.position) == down) {
            Send(down->gameObject, &Component::OnMouseUpAsButton);
        }
    }
}

}  // namespace eng

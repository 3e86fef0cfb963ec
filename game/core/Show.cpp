/*
 * Sets the active state through a null check; the component overload switches the whole object,
 * including its other components.
 */
#include "game/core/Show.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"

namespace qf {

void Show(eng::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

void Show(eng::Component* component, bool shown) {
    Show(component ? component->gameObject : nullptr, shown);
}

}  // namespace qf

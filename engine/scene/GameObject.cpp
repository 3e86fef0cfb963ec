/*
 * Keeps the effective active state of an object and its subtree up to date, and takes in new
 * components. SetActive changes the object's own flag, then HierarchyActiveChanged carries the
 * result downwards, first as stored state and then as calls to the engine for each component. An
 * object's state is worked out from its parent's stored one, so the parent's must be current
 * first.
 */
#include "engine/scene/GameObject.hpp"

#include "engine/core/Engine.hpp"

namespace eng {

GameObject::GameObject(Engine& owner, std::string objectName)
    : name(std::move(objectName)), transform(this), engine(owner) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchyFromParent() const {
    const Transform* parent = transform.Parent();
    return activeSelf && (parent == nullptr || parent->gameObject->activeInHierarchy);
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    // Taken before activeSelf changes, to compare with the state after it. Under an inactive
    // parent both are false, so the engine is told nothing.
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    HierarchyActiveChanged(wasActive);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    const bool now = ActiveInHierarchyFromParent();
    if (now == wasActive) {
        return;
    }
    // The subtree whose effective state flipped: objects inactive by themselves stay as they
    // were, and so does everything under them. Its states are all set before any hook runs, so
    // a hook sees the whole subtree as it now is.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->activeInHierarchy = now;
        for (const Transform* child : o->transform.Children()) {
            if (child->gameObject->activeSelf) {
                stack.push_back(child->gameObject);
            }
        }
    }
    stack.push_back(this);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // Indexed, with the size read anew each turn, because a hook may add a component and
        // reallocate the vector under an iterator.
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (now) {
                engine.ComponentActivated(c);
            } else {
                engine.ComponentDeactivated(c);
            }
        }
        const auto& children = o->transform.Children();
        // Pushed last to first so that they pop in order: children A, B go on as B, A, and A's
        // whole subtree is handled before B.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            if ((*it)->gameObject->activeSelf) {
                stack.push_back((*it)->gameObject);
            }
        }
    }
}

void GameObject::DontDestroyOnLoad() {
    Transform* root = &transform;
    while (root->Parent()) {
        root = root->Parent();
    }
    // Called on a child, this still marks the topmost ancestor, so the tree is kept as a whole.
    root->gameObject->persistent = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject = this;
    c->transform = &transform;
    c->engine = &engine;
    c->frameTime = &engine.time;
    components.push_back(std::move(component));
    // Remembered lookups, including those that found nothing, predate this component. They go
    // before the engine is told, so that a lookup made from there already finds it.
    lookups.clear();
    engine.ComponentAttached(c);
}

}  // namespace eng

#include "engine/scene/GameObject.hpp"

#include "engine/core/Engine.hpp"

namespace eng {

GameObject::GameObject(Engine& owner, std::string objectName)
    : name(std::move(objectName)), transform(this), engine(owner) {}

GameObject::~GameObject() = default;

bool GameObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t != nullptr; t = t->Parent()) {
        if (!t->gameObject->activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf == value) {
        return;
    }
    bool wasActive = ActiveInHierarchy();
    activeSelf = value;
    HierarchyActiveChanged(wasActive);
}

void GameObject::HierarchyActiveChanged(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (now == wasActive) {
        return;
    }
    // Walk the subtree whose effective state flipped: objects inactive by themselves stay as
    // they were, and so does everything under them.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component* c = o->components[i].get();
            if (now) {
                engine.ComponentActivated(c);
            } else {
                engine.ComponentDeactivated(c);
            }
        }
        const auto& children = o->transform.Children();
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
    root->gameObject->persistent = true;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject = this;
    c->transform = &transform;
    c->engine = &engine;
    c->frameTime = &engine.time;
    components.push_back(std::move(component));
    lookups.clear();
    engine.ComponentAttached(c);
}

}  // namespace eng

#include "engine/physics/Collider.hpp"

#include <algorithm>

namespace eng {

namespace {
std::vector<Collider*>& EnabledColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}
}  // namespace

Collider::~Collider() {
    Unregister();
}

void Collider::OnEnable() {
    auto& list = EnabledColliders();
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Collider::OnDisable() {
    Unregister();
}

void Collider::Unregister() {
    auto& list = EnabledColliders();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Collider::AllEnabled(const Engine& engine, std::vector<Collider*>& out) {
    out.clear();
    for (Collider* c : EnabledColliders()) {
        if (&c->GetEngine() == &engine && c->IsActiveAndEnabled()) {
            out.push_back(c);
        }
    }
}

bool Collider::AnyEnabledTrigger(const Engine& engine) {
    for (const Collider* c : EnabledColliders()) {
        if (c->isTrigger && &c->GetEngine() == &engine && c->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

}  // namespace eng

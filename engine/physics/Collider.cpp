/*
 * Keeps colliders listed in the EnabledRegistry while they are enabled, and answers the physics
 * queries from that list. The destructor removes the collider as well, so that its pointer does
 * not outlive it there.
 */
#include "engine/physics/Collider.hpp"

#include "engine/scene/EnabledRegistry.hpp"

namespace eng {

Collider::~Collider() {
    EnabledRegistry<Collider>::Remove(this);
}

void Collider::OnEnable() {
    EnabledRegistry<Collider>::Add(this);
}

void Collider::OnDisable() {
    EnabledRegistry<Collider>::Remove(this);
}

void Collider::AllEnabled(const Engine& engine, std::vector<Collider*>& out) {
    EnabledRegistry<Collider>::Collect(engine, out);
}

void Collider::AllInContact(const Engine& engine, std::vector<Collider*>& out) {
    EnabledRegistry<Collider>::CollectIf(engine, out, [](const Collider& c) { return c.contacts; });
}

// A trigger that has contacts cleared does not count.
bool Collider::AnyEnabledTrigger(const Engine& engine) {
    return EnabledRegistry<Collider>::Find(
               engine, [](const Collider& c) { return c.isTrigger && c.contacts; }) != nullptr;
}

}  // namespace eng

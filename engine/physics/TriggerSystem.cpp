#include "engine/physics/TriggerSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

#include <vector>

namespace eng {

namespace {
void SendEnter(Collider* receiver, Collider* other) {
    std::vector<WeakRef<Component>> targets;
    for (const auto& c : receiver->gameObject->Components()) {
        targets.emplace_back(c.get());
    }
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && other->IsAlive()) {
            c->OnTriggerEnter(other);
        }
    }
}
}  // namespace

void TriggerSystem::Process(Engine& engine) {
    if (!Collider::AnyEnabledTrigger(engine)) {
        touching.clear();  // the common frame: no trigger anywhere, nothing to test
        return;
    }
    std::vector<Collider*> colliders;
    Collider::AllEnabled(engine, colliders);
    bool anyTrigger = false;
    for (const Collider* c : colliders) {
        anyTrigger = anyTrigger || c->isTrigger;
    }
    if (!anyTrigger) {
        touching.clear();
        return;
    }
    std::vector<OrientedBox> boxes;
    boxes.reserve(colliders.size());
    for (const Collider* c : colliders) {
        boxes.push_back(c->WorldBox());
    }
    std::set<std::pair<long long, long long>> now;
    std::vector<std::pair<WeakRef<Collider>, WeakRef<Collider>>> entered;
    for (size_t i = 0; i < colliders.size(); ++i) {
        for (size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if ((!a->isTrigger && !b->isTrigger) || a->gameObject == b->gameObject) {
                continue;
            }
            if (!boxes[i].Overlaps(boxes[j])) {
                continue;
            }
            auto key = a->Sequence() < b->Sequence() ? std::make_pair(a->Sequence(), b->Sequence())
                                                     : std::make_pair(b->Sequence(), a->Sequence());
            now.insert(key);
            if (touching.count(key) == 0) {
                // The trigger hears first (of two triggers, the older one).
                bool swap = b->isTrigger && (!a->isTrigger || b->Sequence() < a->Sequence());
                entered.emplace_back(swap ? b : a, swap ? a : b);
            }
        }
    }
    touching.swap(now);
    // Hooks run after the scan, so what they change does not disturb it.
    for (auto& pair : entered) {
        if (Collider* a = pair.first.Get(); a && pair.second) {
            SendEnter(a, pair.second.Get());
        }
        if (Collider* b = pair.second.Get(); b && pair.first) {
            SendEnter(b, pair.first.Get());
        }
    }
}

}  // namespace eng

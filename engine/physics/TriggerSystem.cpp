#include "engine/physics/TriggerSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"

#include <algorithm>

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

void TriggerSystem::TestPair(size_t i, size_t j) {
    Collider* a = colliders[i];
    Collider* b = colliders[j];
    if (a->gameObject == b->gameObject ||
        OrientedBox::BoundsApart(boxes[i].centre, bounds[i], boxes[j].centre, bounds[j]) ||
        !boxes[i].OverlapsWithinBounds(boxes[j])) {
        return;
    }
    Key key = a->Sequence() < b->Sequence() ? Key(a->Sequence(), b->Sequence())
                                            : Key(b->Sequence(), a->Sequence());
    now.push_back(key);
    if (!std::binary_search(touching.begin(), touching.end(), key)) {
        // The trigger hears first (of two triggers, the older one).
        bool swap = b->isTrigger && (!a->isTrigger || b->Sequence() < a->Sequence());
        entered.emplace_back(swap ? b : a, swap ? a : b);
    }
}

void TriggerSystem::Process(Engine& engine) {
    if (!Collider::AnyEnabledTrigger(engine)) {
        touching.clear();  // the common frame: no trigger anywhere, nothing to test
        return;
    }
    Collider::AllInContact(engine, colliders);
    triggerIndices.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i]->isTrigger) {
            triggerIndices.push_back(i);
        }
    }
    if (triggerIndices.empty()) {
        touching.clear();
        return;
    }
    boxes.clear();
    bounds.clear();
    for (const Collider* c : colliders) {
        glm::vec3 halfExtents;
        boxes.push_back(c->WorldBoxWithBounds(halfExtents));
        bounds.push_back(halfExtents);
    }
    // Every pair with a trigger in it, in the order of the enabled list (i before j), which is
    // the order the hooks hear of new pairs.
    now.clear();
    entered.clear();
    for (size_t i = 0; i < colliders.size(); ++i) {
        if (colliders[i]->isTrigger) {
            for (size_t j = i + 1; j < colliders.size(); ++j) {
                TestPair(i, j);
            }
            continue;
        }
        for (auto t = std::upper_bound(triggerIndices.begin(), triggerIndices.end(), i);
             t != triggerIndices.end(); ++t) {
            TestPair(i, *t);
        }
    }
    std::sort(now.begin(), now.end());
    touching.swap(now);
    if (entered.empty()) {
        return;
    }
    // Hooks run after the scan, so what they change does not disturb it; a hook may destroy
    // a collider of a later pair, or start another pass through the engine, so the pairs are
    // held by weak references taken from a copy.
    std::vector<std::pair<WeakRef<Collider>, WeakRef<Collider>>> pairs;
    pairs.reserve(entered.size());
    for (const auto& [a, b] : entered) {
        pairs.emplace_back(a, b);
    }
    for (auto& pair : pairs) {
        if (Collider* a = pair.first.Get(); a && pair.second) {
            SendEnter(a, pair.second.Get());
        }
        if (Collider* b = pair.second.Get(); b && pair.first) {
            SendEnter(b, pair.first.Get());
        }
    }
}

}  // namespace eng

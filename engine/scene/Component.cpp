/*
 * Ties a component to the services of its engine: routines, delayed calls, input, random draws,
 * the log and the per-frame hooks. Routines and delayed calls are handed on with this component as
 * their owner, which lets them be stopped together later. The state changed here is the enabled
 * flag and the bits that keep the component out of the frame hooks.
 */
#include "engine/scene/Component.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Set before the engine is told, so code called from there reads the new value. Enabling under
    // an inactive object records only the flag.
    enabled = value;
    Engine& e = GetEngine();
    if (value) {
        if (gameObject->ActiveInHierarchy()) {
            e.ComponentActivated(this);
        }
    } else {
        e.ComponentDeactivated(this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !destroyed && gameObject->ActiveInHierarchy();
}

RoutineId Component::StartCoroutine(Routine routine) {
    if (!IsActiveAndEnabled()) {
        // An inactive component cannot run routines; the routine is dropped like its owner.
        GetLog().Write("Routine not started: '" + gameObject->name + "' is inactive");
        // Zero is no routine's id, as the runner counts from 1.
        return 0;
    }
    return GetEngine().routines.Start(std::move(routine), this);
}

void Component::StopCoroutine(RoutineId id) {
    GetEngine().routines.Stop(id);
}
void Component::StopAllCoroutines() {
    GetEngine().routines.StopOwnedBy(this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
    // InvokeRepeating with a rate of 0 makes this same request.
    GetEngine().invokes.Add(this, name, delay, 0.0f, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> fn) {
    GetEngine().invokes.Add(this, name, delay, rate, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
    GetEngine().invokes.Cancel(this, name);
}
void Component::CancelInvoke() {
    GetEngine().invokes.CancelAll(this);
}
bool Component::IsInvoking(const std::string& name) const {
    return GetEngine().invokes.IsPending(this, name);
}

Input& Component::GetInput() const {
    return GetEngine().input;
}
Random& Component::GetRandom() const {
    return GetEngine().random;
}
Random& Component::GetEffectsRandom() const {
    return GetEngine().effectsRandom;
}

void Component::RestWhileUnseen() {
    GetEngine().RestUntilPresenting(this);
}

void Component::SleepUpdates() {
    if (hooksOn && !destroyed) {
        // Adds one bit and keeps the other: a component resting unseen (1) becomes 3, and
        // WakeUpdates names only the asleep bit.
        away |= kAwayAsleep;
    }
}

void Component::WakeUpdates() {
    GetEngine().Return(this, kAwayAsleep);
}
Log& Component::GetLog() const {
    return GetEngine().log;
}

}  // namespace eng

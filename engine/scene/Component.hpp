#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Object.hpp"

#include <functional>
#include <string>

namespace eng {

class Engine;
class GameObject;
class Transform;
class Collider;
struct Time;
class Input;
class Random;
class Log;

// A behaviour attached to a game object; the engine calls its hooks over the object's life.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // Components update and start in ascending order of this value (ties: creation order). The
    // frame loop reads it when the component joins, at the first step after it was added.
    int executionOrder = 0;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy: the hooks run.
    bool IsActiveAndEnabled() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // Tap hooks: pressed on this object's collider, released, released over it again (a tap).
    virtual void OnMouseDown() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Timed routines owned by this component; stopped when it is disabled or destroyed.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();
    // Calls fn after delay game seconds, under a name that CancelInvoke and IsInvoking take.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate,
                         std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

    // Inline: every per-frame hook reads the time.
    Engine& GetEngine() const { return *engine; }
    const Time& GetTime() const { return *frameTime; }
    Input& GetInput() const;
    Random& GetRandom() const;
    // Draws for what is only seen (particles, sparks, puffs), apart from the game's own, so
    // that whether frames are shown never changes what happens in the game.
    Random& GetEffectsRandom() const;
    Log& GetLog() const;
    long long Sequence() const { return sequence; }

protected:
    // Leaves the per-frame hooks until the engine presents frames again or the component is
    // enabled anew: for work that only changes how things look.
    void RestWhileUnseen();
    // Leaves the per-frame hooks until WakeUpdates or until enabled anew: for a component that
    // has nothing to do each frame until something of its own (a press) happens.
    void SleepUpdates();
    void WakeUpdates();

private:
    friend class Engine;
    friend class GameObject;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool hooksOn = false;  // OnEnable has run without a matching OnDisable
    bool destroyed = false;
    // Its type has an Update / LateUpdate of its own (set by AddComponent from the type).
    bool ownUpdate = true;
    bool ownLateUpdate = true;
    // In the engine's per-frame lists, or waiting to join them.
    bool inUpdateList = false;
    bool inLateList = false;
    bool awaitingJoin = false;
    // Out of the per-frame hooks (kAway* bits): while no frames are shown (RestWhileUnseen),
    // until woken (SleepUpdates).
    static constexpr unsigned char kAwayUnseen = 1;
    static constexpr unsigned char kAwayAsleep = 2;
    unsigned char away = 0;
    bool inRestingList = false;
    long long sequence = 0;
    // The object's engine and its clock, kept here too: the per-frame hooks read them.
    Engine* engine = nullptr;
    const Time* frameTime = nullptr;
};

}  // namespace eng

#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Object.hpp"
#include "engine/tween/Ease.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Sequence;
class TweenManager;
struct WaitForTween;

// Something that changes over a span of game time: a value, a move, a text or a sequence of
// them. The TweenManager advances it; callers keep a shared pointer, safe to use after the end.
class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    Tween& SetEase(Ease value);
    // Waits this many seconds of the tween's own clock before it starts.
    Tween& SetDelay(float seconds);
    // Multiplies the frame time the tween advances by; a change keeps the progress made so far.
    // Ignored while the tween plays inside a sequence, whose clock drives it.
    Tween& SetTimeScale(float scale);
    // Counts the engine's unscaled frame time, untouched by the global time scale.
    Tween& SetUnscaledTime(bool unscaled = true);
    // Binds the tween to an object: once it is destroyed the tween dies without another write
    // or callback. Tweens made from a Transform are bound to its game object already.
    Tween& SetTarget(const GameObject& object);
    Tween& SetTarget(const Component& component);
    Tween& OnComplete(std::function<void()> callback);
    // Called after every change the tween applies.
    Tween& OnUpdate(std::function<void()> callback);
    // Changes only how things look (scenery, a coin that rises and fades): while no frames are
    // shown its clock runs and it begins and ends on time, but the frames between write nothing.
    // The first shown frame writes the value of its time. An update callback keeps every frame.
    Tween& SetLooksOnly(bool value = true);

    // Stops the tween; with complete it first jumps to its end and reports its completion.
    void Kill(bool complete = false);
    void Pause() { paused = true; }
    void Play() { paused = false; }

    // Neither complete nor killed, and its target (if any) still alive.
    bool IsActive() const { return state == State::Running && TargetsAlive(); }
    // Active and not paused.
    bool IsPlaying() const { return IsActive() && !paused; }
    // Reached its end, also through Kill with complete.
    bool IsComplete() const { return state == State::Complete; }

    float Duration() const { return static_cast<float>(duration); }
    float Delay() const { return static_cast<float>(delay); }
    float TimeScale() const { return timeScale; }
    Ease GetEase() const { return ease; }
    // Seconds of the tween's own clock so far, its delay included.
    double Elapsed() const { return elapsed; }
    // Linear progress after the delay, from 0 to 1.
    float Progress() const;

protected:
    Tween(TweenManager& owner, double seconds, Ease defaultEase);

    // Runs once, when the delay is over: captures the start values.
    virtual void Begin() {}
    // Writes the state at this eased progress (0 at the start, 1 at the end).
    virtual void Apply(float easedProgress) = 0;
    // False once something the tween writes to is gone. Checked for every tween each frame, so
    // the usual case (one bound object) stays inline.
    bool TargetsAlive() const {
        if (targetLife && !targetLife->alive) {
            return false;
        }
        return !hasDependents || DependentsAlive();
    }
    // Whatever else the tween depends on: the tween whose time scale it changes, or children.
    virtual bool DependentsAlive() const;
    // Makes TargetsAlive consult DependentsAlive.
    void SetHasDependents() { hasDependents = true; }
    // The tween has just completed or been killed.
    virtual void Stopped() {}

    void SetDuration(double seconds) { duration = seconds; }
    bool HasBegun() const { return begun; }
    bool IsRunning() const { return state == State::Running; }
    bool IsNested() const { return nested; }
    TweenManager& Manager() const { return links->manager; }
    // The 64 bytes from here are what the tween reads or writes every frame (its target's
    // transform or field), which the manager fetches a few tweens ahead so that the frame's
    // pass does not wait on it.
    void SetFrameMemory(const void* address) { frameMemory = address; }

private:
    friend class TweenManager;
    friend class Sequence;
    friend struct WaitForTween;
    enum class State : unsigned char { Running, Complete, Killed };

    // Clocks add up float frame steps; a hair of slack keeps a 1 s tween from slipping a frame.
    static constexpr double kTimeSlack = 1e-6;

    // Moves the tween's clock on by dt seconds. A frame in the middle of a tween is done here
    // inline; its start, its end and update callbacks go through SetElapsed, with the same result.
    void StepBy(double dt) {
        const double t = elapsed + dt;
        const double position = t - delay;
        if (begun && !hasOnUpdate && position + kTimeSlack < duration && t + kTimeSlack >= delay) {
            elapsed = t;
            Apply(Easing::EvaluateUnclampedLinear(ease,
                                                  static_cast<float>(position * inverseDuration)));
            return;
        }
        SetElapsed(t);
    }
    // StepBy for a frame no one sees, of a tween that only changes looks.
    void StepUnseen(double dt) {
        const double t = elapsed + dt;
        if (begun && !hasOnUpdate && t - delay + kTimeSlack < duration) {
            elapsed = t;
            return;
        }
        SetElapsed(t);
    }
    // Moves the tween's clock to t seconds (delay included): begins, applies and completes.
    void SetElapsed(double t);
    void Finish(State end);

    // What a tween seldom touches, kept apart so the fields of every frame share few lines.
    struct Links {
        explicit Links(TweenManager& owner) : manager(owner) {}
        TweenManager& manager;
        const GameObject* targetObject = nullptr;  // the object whose Kill stops this tween
        std::shared_ptr<const Tween> targetTween;  // the tween whose time scale this one changes
        std::weak_ptr<Tween> scaleChanger;         // the running change of this tween's time scale
        std::function<void()> onComplete;
        std::function<void()> onUpdate;
        std::vector<RoutineId> waiters;  // routines awaiting the end, named when it comes
    };

    // The fields of every frame first, so that they share as few cache lines as they can.
    double elapsed = 0.0;
    double delay = 0.0;
    double duration;
    double inverseDuration = 0.0;  // set when the tween begins, when its duration is final
    long long createdFrame = 0;
    std::shared_ptr<ObjectLife> targetLife;
    float timeScale = 1.0f;
    Ease ease;
    State state = State::Running;
    bool begun = false;
    bool paused = false;
    bool unscaled = false;
    bool nested = false;  // played by a sequence, not by the manager
    bool hasDependents = false;
    bool hasOnUpdate = false;
    bool completing = false;  // inside Kill(true)
    bool awaited = false;     // a routine waits for it
    bool looksOnly = false;
    const void* frameMemory = nullptr;
    std::unique_ptr<Links> links;
};

}  // namespace eng

/*
 * Keeps a tween's clock and its life from running to complete or killed. SetElapsed turns clock
 * time into eased progress for the derived class's Apply, and every end goes through Finish.
 * Begin, Apply and the callbacks can run code that kills the tween, so the state is checked again
 * after each of them before going on.
 */
#include "engine/tween/Tween.hpp"

#include "engine/scene/Component.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

#include <algorithm>

namespace eng {

Tween::Tween(TweenManager& owner, double seconds, Ease defaultEase)
    : duration(std::max(0.0, seconds)), ease(defaultEase), links(std::make_unique<Links>(owner)) {}

Tween& Tween::SetEase(Ease value) {
    ease = value;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    timeScale = scale;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool value) {
    unscaled = value;
    return *this;
}

// The shared life can still be asked after the object is gone; TweenManager::Kill merely compares
// the raw pointer.
Tween& Tween::SetTarget(const GameObject& object) {
    targetLife = object.Life();
    links->targetObject = &object;
    return *this;
}

// Follows the component's own life, but is found by a Kill of its game object.
Tween& Tween::SetTarget(const Component& component) {
    targetLife = component.Life();
    links->targetObject = component.gameObject;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    links->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLooksOnly(bool value) {
    looksOnly = value;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    // The flag sends every frame through SetElapsed, as the inline steps skip the callback; an
    // empty function turns that off.
    hasOnUpdate = static_cast<bool>(callback);
    links->onUpdate = std::move(callback);
    return *this;
}

float Tween::Progress() const {
    if (!begun) {
        return 0.0f;
    }
    // Also keeps a zero duration out of the division below. A killed tween reports the progress it
    // had reached.
    if (state == State::Complete || duration <= 0.0) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp((elapsed - delay) / duration, 0.0, 1.0));
}

bool Tween::DependentsAlive() const {
    return !links->targetTween || links->targetTween->IsActive();
}

void Tween::Kill(bool complete) {
    // The completing flag makes a Kill from a callback during the jump to the end do nothing.
    if (state != State::Running || completing) {
        return;
    }
    if (complete && TargetsAlive()) {
        completing = true;
        SetElapsed(std::max(elapsed, delay + duration));
        completing = false;
        // SetElapsed has normally finished the tween already; the check keeps completion from
        // being reported twice.
        if (state == State::Running) {
            Finish(State::Complete);
        }
        return;
    }
    Finish(State::Killed);
}

void Tween::SetElapsed(double t) {
    if (state != State::Running) {
        return;
    }
    elapsed = t;
    if (elapsed + kTimeSlack < delay) {
        return;
    }
    if (!begun) {
        // Set before the call, so that Begin cannot run a second time.
        begun = true;
        inverseDuration = duration > 0.0 ? 1.0 / duration : 0.0;
        Begin();
        if (state != State::Running) {
            return;
        }
    }
    const double position = elapsed - delay;
    // With a delay of 0.5 and a duration of 2, t = 1 gives position 0.5 and linear 0.25; at the
    // end linear is exactly 1, free of rounding.
    const bool done = position + kTimeSlack >= duration;
    const float linear = done ? 1.0f : static_cast<float>(position * inverseDuration);
    Apply(Easing::EvaluateUnclampedLinear(ease, linear));
    if (state != State::Running) {
        return;  // killed or completed from inside Apply (a sequence's callback)
    }
    if (hasOnUpdate) {
        links->onUpdate();
        if (state != State::Running) {
            return;
        }
    }
    if (done) {
        Finish(State::Complete);
    }
}

void Tween::Finish(State end) {
    // Set first, so a Kill from the steps below returns at once and the completion callback
    // already sees the tween as complete.
    state = end;
    links->manager.TweenFinished(*this);
    Stopped();
    if (end == State::Complete && links->onComplete) {
        // The manager's list keeps this tween alive while the callback runs.
        links->onComplete();
    }
}

}  // namespace eng

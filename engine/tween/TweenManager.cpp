#include "engine/tween/TweenManager.hpp"

#include "engine/core/Prefetch.hpp"
#include "engine/routine/RoutineRunner.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace eng {

namespace {
// Scrambled digits are cosmetic: their own generator keeps them out of the game's random draws.
constexpr uint64_t kScrambleSeed = 0x5157u;

int Index(Axis axis) {
    return static_cast<int>(axis);
}

// How many tweens ahead the pass fetches tweens, and what those read and write.
constexpr size_t kTweensAhead = 8;
constexpr size_t kTargetsAhead = 4;
}  // namespace

TweenManager::TweenManager(const Time& clock) : time(clock), scramble(kScrambleSeed) {}

TweenManager::~TweenManager() {
    // Handles may outlive the manager: retired quietly, they never call back into it.
    for (const auto& t : tweens) {
        t->state = Tween::State::Killed;
    }
}

std::shared_ptr<ValueTween<glm::vec3>> TweenManager::Move(Transform& transform,
                                                          const glm::vec3& end, float duration) {
    auto tween = Add<ValueTween<glm::vec3>>(transform, end, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<ValueTween<glm::vec3>> TweenManager::LocalMove(Transform& transform,
                                                               const glm::vec3& end,
                                                               float duration) {
    auto tween = Add<ValueTween<glm::vec3>>(&transform.localPosition, end, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<ValueTween<float>> TweenManager::LocalMoveAxis(Transform& transform, Axis axis,
                                                               float end, float duration) {
    auto tween = Add<ValueTween<float>>(&transform.localPosition[Index(axis)], end, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<PathTween> TweenManager::Path(Transform& transform, std::vector<glm::vec3> points,
                                              float duration, PathType type, int resolution) {
    return Add<PathTween>(transform, std::move(points), duration, type, resolution);
}

std::shared_ptr<ValueTween<glm::vec3>> TweenManager::Scale(Transform& transform,
                                                           const glm::vec3& end, float duration) {
    auto tween = Add<ValueTween<glm::vec3>>(&transform.localScale, end, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<ValueTween<float>> TweenManager::ScaleAxis(Transform& transform, Axis axis,
                                                           float end, float duration) {
    auto tween = Add<ValueTween<float>>(&transform.localScale[Index(axis)], end, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<RotateTween> TweenManager::Rotate(Transform& transform,
                                                  const glm::vec3& eulerDegrees, float duration) {
    Transform* t = &transform;
    auto tween =
        Add<RotateTween>([t] { return t->EulerAngles(); },
                         [t](const glm::vec3& v) { t->SetEulerAngles(v); }, eulerDegrees, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<RotateTween> TweenManager::LocalRotate(Transform& transform,
                                                       const glm::vec3& eulerDegrees,
                                                       float duration) {
    Transform* t = &transform;
    auto tween = Add<RotateTween>([t] { return t->LocalEulerAngles(); },
                                  [t](const glm::vec3& v) { t->SetLocalEulerAngles(v); },
                                  eulerDegrees, duration);
    tween->SetTarget(*transform.gameObject);
    return tween;
}

std::shared_ptr<TextTween> TweenManager::Text(std::function<std::string()> getter,
                                              std::function<void(const std::string&)> setter,
                                              std::string end, float duration, bool richText,
                                              bool scrambleDigits) {
    return Add<TextTween>(std::move(getter), std::move(setter), std::move(end), duration, richText,
                          scrambleDigits, scramble);
}

std::shared_ptr<ValueTween<float>> TweenManager::TimeScale(const std::shared_ptr<Tween>& target,
                                                           float end, float duration) {
    if (!target) {
        throw std::invalid_argument("a time scale change needs a tween to change");
    }
    // The change holds its target, so the field lives as long as it does.
    Tween* t = target.get();
    auto tween = Add<ValueTween<float>>(&t->timeScale, end, duration);
    tween->links->targetTween = target;
    tween->SetHasDependents();
    if (auto previous = t->links->scaleChanger.lock()) {
        previous->Kill();
    }
    t->links->scaleChanger = tween;
    return tween;
}

std::shared_ptr<Sequence> TweenManager::CreateSequence() {
    return Add<Sequence>();
}

int TweenManager::Kill(const GameObject& object, bool complete) {
    int count = 0;
    // Completion callbacks may add tweens; those are not the object's old ones.
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens[i];
        if (t.links->targetObject == &object && t.IsRunning()) {
            t.Kill(complete);
            ++count;
        }
    }
    return count;
}

void TweenManager::KillAll(bool complete) {
    const size_t n = tweens.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& t = *tweens[i];
        if (!t.nested) {
            t.Kill(complete);  // sequences stop their own children
        }
    }
}

size_t TweenManager::Count() const {
    return static_cast<size_t>(
        std::count_if(tweens.begin(), tweens.end(),
                      [](const std::shared_ptr<Tween>& t) { return t->IsRunning(); }));
}

void TweenManager::TweenFinished(Tween& tween) {
    sweepNeeded = true;
    if (tween.awaited) {
        wakeNeeded = true;
        if (waitingRoutines) {
            for (RoutineId id : tween.links->waiters) {
                waitingRoutines->Signal(id);
            }
        }
        tween.links->waiters.clear();
    }
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime, bool seen) {
    // Tweens made while this runs are appended and wait for the next frame.
    const size_t n = tweens.size();
    const long long frame = time.frameCount;
    const double scaledStep = deltaTime;
    const double unscaledStep = unscaledDeltaTime;
    for (size_t i = 0; i < n; ++i) {
        // Each tween, its target's life and what it writes lie apart on the heap; asking for them
        // a few tweens ahead lets the pass work while memory answers.
        if (i + kTweensAhead < n) {
            const Tween* ahead = tweens[i + kTweensAhead].get();  // its first three lines
            Prefetch(ahead);
            Prefetch(ahead, 64);
            Prefetch(ahead, 128);
        }
        if (i + kTargetsAhead < n) {
            const Tween& ahead = *tweens[i + kTargetsAhead];
            Prefetch(ahead.targetLife.get());
            if (ahead.frameMemory != nullptr) {  // 64 bytes, wherever the lines fall
                Prefetch(ahead.frameMemory, 0, true);
                Prefetch(ahead.frameMemory, 63, true);
            }
        }
        Tween& t = *tweens[i];
        if (!t.IsRunning() || t.nested) {
            continue;
        }
        if (!t.TargetsAlive()) {
            t.Finish(Tween::State::Killed);  // silently: a dead target gets no callback
            continue;
        }
        if (t.paused || t.createdFrame >= frame) {
            continue;
        }
        const double step = (t.unscaled ? unscaledStep : scaledStep) * t.timeScale;
        if (t.looksOnly && !seen) {
            t.StepUnseen(step);
        } else {
            t.StepBy(step);
        }
    }
    Sweep();
    if (wakeNeeded && waitingRoutines) {
        wakeNeeded = false;
        // Routines awaiting a tween that ended in this pass resume in this frame, not the next.
        waitingRoutines->Wake();
    }
}

void TweenManager::Sweep() {
    if (!sweepNeeded) {
        return;
    }
    sweepNeeded = false;
    // Dropped tweens are released after the list is whole again: their callbacks' captures
    // may own things whose destructors come back here.
    size_t kept = 0;
    for (size_t i = 0; i < tweens.size(); ++i) {
        if (tweens[i]->IsRunning()) {
            if (kept != i) {
                tweens[kept] = std::move(tweens[i]);
            }
            ++kept;
        } else {
            doomed.push_back(std::move(tweens[i]));
        }
    }
    tweens.erase(tweens.begin() + static_cast<std::ptrdiff_t>(kept), tweens.end());
    doomed.clear();
}

}  // namespace eng

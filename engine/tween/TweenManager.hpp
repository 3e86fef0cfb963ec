#pragma once
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/RotateTween.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TextTween.hpp"
#include "engine/tween/ValueTween.hpp"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class RoutineRunner;
class Transform;

// One axis of a vector, for moves and scales along a single axis.
enum class Axis { X = 0, Y = 1, Z = 2 };

// Makes tweens and runs every live one once per frame, after routines and delayed calls.
// A tween made during a frame starts counting in the next one, so that, like a routine's
// wait, it ends in the first frame at which its duration of game time has passed.
class TweenManager {
public:
    explicit TweenManager(const Time& clock);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Any value a getter and a setter reach: a float, a glm vector, a colour (glm::vec4).
    // Bind it with SetTarget when the setter writes to an engine object.
    template <class T>
    std::shared_ptr<ValueTween<T>> To(std::type_identity_t<std::function<T()>> getter,
                                      std::type_identity_t<std::function<void(const T&)>> setter,
                                      const T& end, float duration) {
        return Add<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
    }

    // Moves of a transform, bound to its game object.
    std::shared_ptr<ValueTween<glm::vec3>> Move(Transform& transform, const glm::vec3& end,
                                                float duration);
    std::shared_ptr<ValueTween<glm::vec3>> LocalMove(Transform& transform, const glm::vec3& end,
                                                     float duration);
    // Moves one axis of the local position, leaving the others to other tweens.
    std::shared_ptr<ValueTween<float>> LocalMoveAxis(Transform& transform, Axis axis, float end,
                                                     float duration);
    std::shared_ptr<ValueTween<float>> LocalMoveX(Transform& t, float end, float duration) {
        return LocalMoveAxis(t, Axis::X, end, duration);
    }
    std::shared_ptr<ValueTween<float>> LocalMoveY(Transform& t, float end, float duration) {
        return LocalMoveAxis(t, Axis::Y, end, duration);
    }
    std::shared_ptr<ValueTween<float>> LocalMoveZ(Transform& t, float end, float duration) {
        return LocalMoveAxis(t, Axis::Z, end, duration);
    }
    // Along a path through the points, starting where the object stands when the tween starts.
    std::shared_ptr<PathTween> Path(Transform& transform, std::vector<glm::vec3> points,
                                    float duration, PathType type = PathType::Linear,
                                    int resolution = 10);
    // Local scale.
    std::shared_ptr<ValueTween<glm::vec3>> Scale(Transform& transform, const glm::vec3& end,
                                                 float duration);
    std::shared_ptr<ValueTween<float>> ScaleAxis(Transform& transform, Axis axis, float end,
                                                 float duration);
    // Turns to euler angles in degrees, the short way round on each axis.
    std::shared_ptr<RotateTween> Rotate(Transform& transform, const glm::vec3& eulerDegrees,
                                        float duration);
    std::shared_ptr<RotateTween> LocalRotate(Transform& transform, const glm::vec3& eulerDegrees,
                                             float duration);

    // A text revealed over the old one (see TextTween).
    std::shared_ptr<TextTween> Text(std::function<std::string()> getter,
                                    std::function<void(const std::string&)> setter, std::string end,
                                    float duration, bool richText = false,
                                    bool scrambleDigits = false);

    // Changes another tween's time scale; it ends with that tween, and a newer change of the
    // same tween's time scale replaces it.
    std::shared_ptr<ValueTween<float>> TimeScale(const std::shared_ptr<Tween>& target, float end,
                                                 float duration);

    // An empty sequence to fill with Append, Insert and the rest before the next frame.
    std::shared_ptr<Sequence> CreateSequence();

    // Stops every tween bound to the object or to one of its components; returns how many.
    int Kill(const GameObject& object, bool complete = false);
    void KillAll(bool complete = false);
    // Tweens still running, those played by sequences included.
    size_t Count() const;

    // Advances tweens by the frame's scaled and unscaled time; an unseen frame writes nothing
    // for the tweens that only change looks (Tween::SetLooksOnly).
    void Advance(float deltaTime, float unscaledDeltaTime, bool seen = true);

private:
    friend class Tween;
    friend struct WaitForTween;

    template <class T, class... Args>
    std::shared_ptr<T> Add(Args&&... args) {
        auto tween = std::make_shared<T>(*this, std::forward<Args>(args)...);
        tween->createdFrame = time.frameCount;
        tweens.push_back(tween);
        return tween;
    }
    // A tween has completed or been killed: sweep it and wake whoever waits for it.
    void TweenFinished(Tween& tween);
    void Sweep();

    const Time& time;
    std::vector<std::shared_ptr<Tween>> tweens;  // in order of making
    std::vector<std::shared_ptr<Tween>> doomed;  // reused by Sweep
    Random scramble;                             // digits of scrambled texts, apart from the game's
    RoutineRunner* waitingRoutines = nullptr;    // the runner of routines that await tweens
    bool sweepNeeded = false;
    bool wakeNeeded = false;
};

}  // namespace eng

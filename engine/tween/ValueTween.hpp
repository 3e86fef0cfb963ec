#pragma once
#include "engine/scene/Transform.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/vec3.hpp>

#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

// A tween of one value (a float or a glm vector) read and written through a getter and a setter,
// or, for the engine's own moves and scales, straight in its field or a world position.
// The start value is read when the tween starts (after its delay) unless From gives it.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Made by the TweenManager, which advances it.
    ValueTween(TweenManager& owner, Getter get, Setter set, const T& endValue, double seconds)
        : Tween(owner, seconds, Ease::OutQuad),
          end(endValue),
          getter(std::move(get)),
          setter(std::move(set)),
          endOffset(endValue) {}
    // Tweens the value in this field, which outlives the tween or belongs to its target.
    ValueTween(TweenManager& owner, T* target, const T& endValue, double seconds)
        : Tween(owner, seconds, Ease::OutQuad), field(target), end(endValue), endOffset(endValue) {
        SetFrameMemory(field);
    }
    // Tweens the world position of the transform (T is glm::vec3).
    ValueTween(TweenManager& owner, Transform& target, const T& endValue, double seconds)
        : Tween(owner, seconds, Ease::OutQuad), world(&target), end(endValue), endOffset(endValue) {
        static_assert(std::is_same_v<T, glm::vec3>, "a world position is a glm::vec3");
        SetFrameMemory(world);
    }

    // Starts from this value instead of the current one, and writes it at once.
    ValueTween& From(const T& value) {
        start = value;
        hasFrom = true;
        if (TargetsAlive()) {
            Write(start);
        }
        return *this;
    }

    // Treats the end value as an offset from the start value.
    ValueTween& SetRelative(bool value = true) {
        relative = value;
        return *this;
    }

    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }

protected:
    void Begin() override {
        if (!hasFrom) {
            Read(start);
        }
        if (relative) {
            end = start + endOffset;
        }
    }

    void Apply(float easedProgress) override { Write(start + (end - start) * easedProgress); }

    bool IsRelative() const { return relative; }

private:
    void Read(T& value) const {
        if (field) {
            value = *field;
        } else if (world) {
            if constexpr (std::is_same_v<T, glm::vec3>) {
                value = world->Position();
            }
        } else if (getter) {
            value = getter();
        }
    }

    void Write(const T& value) {
        if (field) {
            *field = value;
        } else if (world) {
            if constexpr (std::is_same_v<T, glm::vec3>) {
                if (world->Parent()) {
                    world->SetPosition(value);
                } else {
                    world->localPosition = value;  // a root's local position is its world position
                }
            }
        } else if (setter) {
            setter(value);
        }
    }

    // The fields of every frame first.
    T* field = nullptr;
    Transform* world = nullptr;

protected:
    T start{};
    T end;

private:
    Getter getter;
    Setter setter;
    T endOffset;
    bool hasFrom = false;
    bool relative = false;
};

}  // namespace eng

#pragma once
#include "engine/tween/Tween.hpp"

#include <functional>
#include <utility>

namespace eng {

// A tween of one value (a float or a glm vector) read and written through a getter and a setter.
// The start value is read when the tween starts (after its delay) unless From gives it.
template <class T>
class ValueTween : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // Made by the TweenManager, which advances it.
    ValueTween(TweenManager& owner, Getter get, Setter set, const T& endValue, double seconds)
        : Tween(owner, seconds, Ease::OutQuad),
          getter(std::move(get)),
          setter(std::move(set)),
          end(endValue),
          endOffset(endValue) {}

    // Starts from this value instead of the current one, and writes it at once.
    ValueTween& From(const T& value) {
        start = value;
        hasFrom = true;
        if (TargetsAlive() && setter) {
            setter(start);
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
        if (!hasFrom && getter) {
            start = getter();
        }
        if (relative) {
            end = start + endOffset;
        }
    }

    void Apply(float easedProgress) override {
        if (setter) {
            setter(start + (end - start) * easedProgress);
        }
    }

    bool IsRelative() const { return relative; }

    Getter getter;
    Setter setter;
    T start{};
    T end;

private:
    T endOffset;
    bool hasFrom = false;
    bool relative = false;
};

}  // namespace eng

#pragma once
#include "engine/routine/CoroutineShim.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class RoutineRunner;
class Component;
using RoutineId = uint64_t;

// What a suspended routine waits for before it runs its next step.
struct RoutineWait {
    // Signal: resumes once RoutineRunner::Signal names it (a tween it awaits has ended), also
    // later in the same frame through RoutineRunner::Wake.
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Child, Signal };
    Kind kind = Kind::NextFrame;
    double until = 0.0;               // GameSeconds / RealSeconds: resume at this clock value
    std::function<bool()> condition;  // Until
    bool negate = false;              // Until: resume once the condition no longer holds
    RoutineId child = 0;              // Child
    long long frame = 0;              // frame in which the wait began; never resumes in that frame
};

// A timed routine: a coroutine that a component starts and the engine resumes frame by frame.
// Write it as a member returning Routine and `co_await` the waits below.
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        const Component* owner = nullptr;
        RoutineId id = 0;
        RoutineWait wait;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to a runner.
    Handle Release() { return std::exchange(handle, {}); }

    // `co_await Other()` inside a routine runs Other as a child and continues when it ends.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle) {
            handle.destroy();
            handle = {};
        }
    }
    Handle handle;
};

// Waits this many seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (still the engine's clock, never the wall).
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// g++ destroys a temporary made by aggregate initialisation inside a co_await twice: a lambda
// whose captures have destructors (a shared_ptr, a string) or a braced functor written into the
// co_await itself. Such a condition is refused there; name it first and pass it by name.
template <class F>
inline constexpr bool kConditionSafeInAwait =
#if defined(__GNUC__) && !defined(__clang__)
    std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::remove_cvref_t<F>> ||
    std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>;
#else
    true;
#endif

// Waits until the condition holds, checked once per frame.
struct WaitUntil {
    // Not an aggregate on purpose: g++ 12 destroys an aggregate temporary of a co_await twice,
    // which would destroy the condition's captures once too often.
    template <class F, class = std::enable_if_t<std::is_constructible_v<std::function<bool()>, F>>>
    explicit WaitUntil(F&& until) : condition(std::forward<F>(until)) {
        static_assert(kConditionSafeInAwait<F>,
                      "g++ destroys this temporary twice in a co_await: name the condition first "
                      "(auto ready = [...] { ... }; co_await WaitUntil{ready};)");
    }

    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits while the condition holds, checked once per frame.
struct WaitWhile {
    // Not an aggregate, for the same reason as WaitUntil.
    template <class F, class = std::enable_if_t<std::is_constructible_v<std::function<bool()>, F>>>
    explicit WaitWhile(F&& holds) : condition(std::forward<F>(holds)) {
        static_assert(kConditionSafeInAwait<F>,
                      "g++ destroys this temporary twice in a co_await: name the condition first "
                      "(auto busy = [...] { ... }; co_await WaitWhile{busy};)");
    }

    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace eng

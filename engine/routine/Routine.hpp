#pragma once
#include "engine/routine/CoroutineShim.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class RoutineRunner;
class Component;
using RoutineId = uint64_t;

// What a suspended routine waits for before it runs its next step.
struct RoutineWait {
    enum class Kind { NextFrame, GameSeconds, RealSeconds, Until, Child };
    Kind kind = Kind::NextFrame;
    double until = 0.0;              // GameSeconds / RealSeconds: resume at this clock value
    std::function<bool()> condition;  // Until
    RoutineId child = 0;             // Child
    long long frame = 0;             // frame in which the wait began; never resumes in that frame
    bool wakeable = false;           // may also end in RoutineRunner::Wake, later in the frame
};

// A timed routine: a coroutine that a component starts and the engine resumes frame by frame.
// Write it as a member returning Routine and `co_await` the waits below.
class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        const Component* owner = nullptr;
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

// Waits until the condition holds, checked once per frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

// Waits while the condition holds.
struct WaitWhile {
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

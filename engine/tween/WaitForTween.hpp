#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/tween/Tween.hpp"

#include <memory>
#include <utility>

namespace eng {

// Waits until the tween completes or is killed (its target destroyed included). A tween that
// ends while tweens advance resumes its waiters in that same frame.
struct WaitForTween {
    // Not an aggregate on purpose: g++ 12 destroys an aggregate temporary of a co_await twice,
    // which would release the tween once too often.
    explicit WaitForTween(std::shared_ptr<Tween> awaited) : tween(std::move(awaited)) {}

    std::shared_ptr<Tween> tween;
    bool await_ready() const noexcept { return !tween || !tween->IsActive(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace eng

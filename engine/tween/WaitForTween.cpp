#include "engine/tween/WaitForTween.hpp"

#include "engine/routine/RoutineRunner.hpp"
#include "engine/tween/TweenManager.hpp"

namespace eng {

void WaitForTween::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait{};
    p.wait.kind = RoutineWait::Kind::Until;
    p.wait.frame = p.runner->GetTime().frameCount;
    // This awaitable lives in the routine's frame until the routine goes on or is destroyed,
    // and holds the tween all that time; a plain pointer keeps the check free of allocations.
    // Only the state is read: a tween whose target has gone is killed by the manager in the
    // same frame, and the wake after the tweens' pass resumes the routine.
    const Tween* t = tween.get();
    p.wait.condition = [t] { return t->state != Tween::State::Running; };
    p.wait.wakeable = true;
    tween->awaited = true;
    tween->Manager().waitingRoutines = p.runner;
}

}  // namespace eng

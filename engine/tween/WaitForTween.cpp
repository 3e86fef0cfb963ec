#include "engine/tween/WaitForTween.hpp"

#include "engine/routine/RoutineRunner.hpp"
#include "engine/tween/TweenManager.hpp"

namespace eng {

void WaitForTween::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait{};
    p.wait.kind = RoutineWait::Kind::Signal;
    p.wait.frame = p.runner->GetTime().frameCount;
    // The tween names the routine when it completes or is killed (a tween whose target has gone
    // is killed by the manager in its next pass), and the wake after the tweens' pass resumes it.
    // Nothing is checked frame by frame meanwhile.
    tween->links->waiters.push_back(p.id);
    tween->awaited = true;
    tween->Manager().waitingRoutines = p.runner;
}

}  // namespace eng

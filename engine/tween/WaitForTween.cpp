#include "engine/tween/WaitForTween.hpp"

#include "engine/routine/RoutineRunner.hpp"
#include "engine/tween/TweenManager.hpp"

namespace eng {

void WaitForTween::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = RoutineWait{};
    p.wait.kind = RoutineWait::Kind::Until;
    p.wait.frame = p.runner->GetTime().frameCount;
    // The wait holds the tween, so the check never reads a freed one.
    p.wait.condition = [t = tween] { return !t->IsActive(); };
    p.wait.wakeable = true;
    tween->awaited = true;
    tween->manager.waitingRoutines = p.runner;
}

}  // namespace eng

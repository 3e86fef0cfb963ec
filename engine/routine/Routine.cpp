/*
 * Holds the suspend side of each wait: it records in the coroutine's promise what must happen
 * before the runner resumes it. The runner reads that record after the coroutine has suspended, so
 * it must be complete when await_suspend returns.
 */
#include "engine/routine/Routine.hpp"

#include "engine/routine/RoutineRunner.hpp"

namespace eng {

namespace {
// Replaces the whole record, clearing leftovers such as an old condition or negate flag; callers
// therefore set their own fields afterwards.
void Arm(Routine::Handle h, RoutineWait::Kind kind) {
    auto& p = h.promise();
    p.wait = RoutineWait{};
    p.wait.kind = kind;
    p.wait.frame = p.runner->GetTime().frameCount;
}
}  // namespace

void Routine::await_suspend(Handle parent) {
    auto& p = parent.promise();
    // Start runs the child at once up to its first suspension. Passing on the parent's owner lets
    // StopOwnedBy end both.
    RoutineId child = p.runner->Start(std::move(*this), p.owner);
    Arm(parent, RoutineWait::Kind::Child);
    p.wait.child = child;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    Arm(h, RoutineWait::Kind::GameSeconds);
    h.promise().wait.until = h.promise().runner->GetTime().time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    Arm(h, RoutineWait::Kind::RealSeconds);
    h.promise().wait.until = h.promise().runner->GetTime().unscaledTime + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    Arm(h, RoutineWait::Kind::Until);
    h.promise().wait.condition = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) {
    Arm(h, RoutineWait::Kind::Until);
    h.promise().wait.condition = std::move(condition);
    h.promise().wait.negate = true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Arm(h, RoutineWait::Kind::NextFrame);
}

}  // namespace eng

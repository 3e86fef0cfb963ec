/*
 * Plays a queue of bot steps on the game session, one state change at most per Tick. A step with a
 * where function is sought, pressed, perhaps dragged, released and then awaited until its done
 * function answers true; a step without one is only awaited. Start queues the steps and Tick moves
 * them on, with Next choosing the state for the front step. A step that runs out of time ends the
 * whole queue, and is counted either as a fault or as given up for the reports.
 */
#include "bot/ActionRunner.hpp"

#include "bot/GameSession.hpp"
#include "engine/ui/UiTree.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace bot {

// Steps given while others are running join the end of the queue; only an idle runner has to be
// set going.
void ActionRunner::Start(std::vector<BotStep> fresh) {
    for (BotStep& s : fresh) {
        steps.push_back(std::move(s));
    }
    if (state == State::Idle) {
        Next();
    }
}

// A finger still down must be lifted, or the session would keep the press after the queue is gone.
// No onDone runs and nothing is counted.
void ActionRunner::Cancel() {
    if (state == State::Pressed || state == State::Dragging) {
        session.Up(at);
    }
    steps.clear();
    state = State::Idle;
}

// Tap steps skipped here do not run their onDone. A step without where is never skipped, even if
// already done, so its onDone still runs from Await.
void ActionRunner::Next() {
    // A control whose answer is already there needs no tap (the toggle already reads x1).
    while (!steps.empty() && steps.front().where && steps.front().done()) {
        steps.pop_front();
    }
    if (steps.empty()) {
        state = State::Idle;
        return;
    }
    state = steps.front().where ? State::Seek : State::Await;
    since = session.PlaySeconds();
}

namespace {

std::string Describe(const std::string& line, long long count, double first) {
    return count == 1 ? fmt::format("{} at {:.1f} s", line, first)
                      : fmt::format("{} ({} times, first at {:.1f} s)", line, count, first);
}

}  // namespace

std::vector<std::string> ActionRunner::Faults() const {
    std::vector<std::string> lines;
    for (const Fault& f : faults) {
        lines.push_back(Describe(f.line, f.count, f.first));
    }
    return lines;
}

std::vector<std::string> ActionRunner::MostGivenUp(size_t count) const {
    // Sorts a copy, so givenUpBy keeps its order of first occurrence. The stable sort keeps that
    // order among ties: counts 2, 5, 2 with a limit of 2 give the 5, then the earlier 2.
    std::vector<Fault> most = givenUpBy;
    std::stable_sort(most.begin(), most.end(),
                     [](const Fault& a, const Fault& b) { return a.count > b.count; });
    std::vector<std::string> lines;
    for (size_t i = 0; i < most.size() && i < count; ++i) {
        lines.push_back(Describe(most[i].line, most[i].count, most[i].first));
    }
    return lines;
}

// Repeats of the same text share one entry, which keeps the time of the first.
void ActionRunner::Count(std::vector<Fault>& list, const std::string& line, double now) {
    auto same =
        std::find_if(list.begin(), list.end(), [&line](const Fault& f) { return f.line == line; });
    if (same == list.end()) {
        list.push_back(Fault{line, 1, now});
    } else {
        ++same->count;
    }
}

void ActionRunner::Fail(const std::string& line, double now) {
    Count(faults, line, now);
    steps.clear();
    state = State::Idle;
}

void ActionRunner::GiveUp(const std::string& what, double now) {
    ++givenUp;
    Count(givenUpBy, what, now);
    steps.clear();
    state = State::Idle;
}

void ActionRunner::Tick() {
    const double now = session.PlaySeconds();
    switch (state) {
        case State::Idle:
            return;
        case State::Seek: {
            BotStep& step = steps.front();
            if (step.done()) {
                // The answer came without a tap (an advertisement closed by itself).
                if (step.onDone) {
                    step.onDone();
                }
                steps.pop_front();
                Next();
            } else if (std::optional<glm::vec2> point = step.where()) {
                at = *point;
                overUiAtPress = eng::UiTree::IsPointerOverUI(session.Engine(), at);
                session.Down(at);
                ++taps;
                if (step.dragBy) {
                    dragFrom = at;
                    dragTo = at + step.dragBy();
                    dragFrame = 0;
                    state = State::Dragging;
                } else {
                    state = State::Pressed;
                }
            } else if (now - since > step.timeout) {
                // The control never showed: the game moved on (a popup closed, money was
                // spent); the bot thinks again rather than calling it a fault.
                GiveUp(step.what, now);
            }
            return;
        }
        // With kDragFrames 10 and restFrames 3, frames 1 to 9 move along the line, 10 to 12 hold
        // at dragTo and 13 releases there.
        case State::Dragging:
            if (++dragFrame < kDragFrames) {
                at = dragFrom + (dragTo - dragFrom) * (static_cast<float>(dragFrame) /
                                                       static_cast<float>(kDragFrames));
                session.Move(at);
                return;
            }
            at = dragTo;
            if (dragFrame < kDragFrames + steps.front().restFrames) {
                session.Move(at);
                return;
            }
            [[fallthrough]];
        case State::Pressed: {
            // A tap on the yard that the HUD came over while the finger was down goes to the HUD.
            coveredAtRelease = !overUiAtPress && eng::UiTree::IsPointerOverUI(session.Engine(), at);
            session.Up(at);
            state = State::Await;
            // The timeout starts afresh at the release, so time spent seeking or dragging does not
            // shorten the wait for an answer.
            since = now;
            return;
        }
        case State::Await: {
            BotStep& step = steps.front();
            if (step.done()) {
                if (step.onDone) {
                    step.onDone();
                }
                steps.pop_front();
                // The wait after the last step is the player's, before its next action.
                state = steps.empty() ? State::Idle : State::Rest;
                since = now;
            } else if (now - since > step.timeout) {
                // coveredAtRelease keeps its value from the last tap, so it counts only for a step
                // that taps.
                if (step.where && coveredAtRelease) {
                    GiveUp(step.what, now);
                } else if (step.where) {
                    // The rounded point is part of the text, so the same control failing at
                    // another place is listed as a separate fault.
                    Fail(fmt::format("Bot: {} did not respond to a tap at ({:.0f}, {:.0f})",
                                     step.what, at.x, at.y),
                         now);
                } else {
                    Fail(
                        fmt::format("Bot: waited {:.1f} s in vain for {}", step.timeout, step.what),
                        now);
                }
            }
            return;
        }
        case State::Rest:
            if (now - since >= pauseSeconds) {
                Next();
            }
            return;
    }
}

}  // namespace bot

#pragma once
#include "bot/BotStep.hpp"

#include <deque>
#include <string>
#include <vector>

namespace bot {

class GameSession;

// Carries out a bot's steps through the session's input, one tap at a time: waits for the
// control, presses and releases it over two frames, waits for the game's answer and then a
// human-like moment before the next step. A control that does not answer its tap is a fault,
// unless something came over it while the finger was down (then the action is given up).
class ActionRunner {
public:
    explicit ActionRunner(GameSession& session) : session(session) {}

    // Queues the steps of one action; nothing else runs until they are done or given up.
    void Start(std::vector<BotStep> steps);
    bool Busy() const { return !steps.empty() || state != State::Idle; }
    // Drops what is queued (a restart closed the game under it).
    void Cancel();
    // Moves on by one frame; call before each frame.
    void Tick();
    // Seconds to rest after each answered step.
    void SetPause(double seconds) { pauseSeconds = seconds; }

    // What went wrong, one line for each control ("Bot: ... did not respond ..."), with the
    // number of times and the first time it happened.
    std::vector<std::string> Faults() const;
    long long Taps() const { return taps; }
    // Actions given up because a control never became pressable.
    long long GivenUp() const { return givenUp; }
    // The controls waited for in vain most often, most first, at most `count` lines ("the ...
    // (12 times, first at 30.0 s)"): a run that gives up often shows where it stalls.
    std::vector<std::string> MostGivenUp(size_t count) const;

private:
    // Frames a drag's finger takes from its start to its end (long enough not to be a tap).
    static constexpr int kDragFrames = 24;

    enum class State { Idle, Seek, Pressed, Dragging, Await, Rest };
    void Next();
    void Fail(const std::string& line, double now);
    void GiveUp(const std::string& what, double now);

    GameSession& session;
    std::deque<BotStep> steps;
    State state = State::Idle;
    double since = 0.0;
    double pauseSeconds = 0.0;
    glm::vec2 at{0.0f};
    glm::vec2 dragFrom{0.0f};
    glm::vec2 dragTo{0.0f};
    int dragFrame = 0;
    // The tapped point no longer led to the control when the finger lifted: something slid
    // over it (an offer coming into view) between the press and the release.
    bool coveredAtRelease = false;
    bool overUiAtPress = false;
    struct Fault {
        std::string line;
        long long count = 0;
        double first = 0.0;
    };
    // Counts one more of `line`, first seen at `now` if new.
    static void Count(std::vector<Fault>& list, const std::string& line, double now);
    std::vector<Fault> faults;
    std::vector<Fault> givenUpBy;
    long long taps = 0;
    long long givenUp = 0;
};

}  // namespace bot

#pragma once
#include "engine/core/Time.hpp"
#include "engine/routine/Routine.hpp"

#include <cstdint>
#include <vector>

namespace eng {

// Keeps every running routine and resumes those whose wait is over, once per frame. Only the
// waits that can end without notice (next frame, conditions) are checked every frame; timed
// waits sit in a queue by their end, and the others are named by Signal when they end, so a
// frame costs nothing for the routines that are not due. Routines due in the same pass still
// go on in the order they were started.
class RoutineRunner {
public:
    explicit RoutineRunner(const Time& clock) : time(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; it belongs to owner (may be null).
    RoutineId Start(Routine routine, const Component* owner);
    void Stop(RoutineId id);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const { return live; }

    // Resumes the routines whose wait has ended; called once per frame by the engine.
    void Tick();
    // Resumes the routines whose signal wait has ended since Tick (a tween that has just
    // completed), so they go on in the same frame.
    void Wake();
    // Ends the signal wait of this routine (a no-op for any other wait or a stopped routine).
    // During a pass it goes on in that pass if it comes after the routine running now.
    void Signal(RoutineId id);

    const Time& GetTime() const { return time; }

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        RoutineId waiter = 0;  // the routine that waits for this one to end
        uint32_t serial = 0;   // counts resumes, so a queued timer can tell it is stale
        bool dead = false;
        bool signalled = false;  // its signal or child wait has ended
        bool polled = false;     // listed in polled
    };
    struct Timer {
        double until;
        RoutineId id;
        uint32_t serial;
    };
    static bool Later(const Timer& a, const Timer& b) { return a.until > b.until; }

    // Entries stay in order of their ids (dead ones included), so a lookup is a binary search.
    template <class Entries>
    static auto* FindIn(Entries& entries, RoutineId id);
    Entry* Find(RoutineId id);
    const Entry* Find(RoutineId id) const;
    bool Ready(const Entry& e) const;
    // Resumes the entry at this index, then files its next wait.
    void Resume(size_t index);
    void File(size_t index);
    void MarkDead(Entry& e);
    void PopDue(std::vector<Timer>& heap, double now);
    // Resumes the ready candidates of the pass in the order of their start.
    void RunPass();
    void EndPass();
    void Collect();

    const Time& time;
    std::vector<Entry> entries;        // by id; dead ones linger until Collect compacts
    std::vector<RoutineId> polled;     // next-frame and condition waits
    std::vector<RoutineId> signalled;  // signal and child waits that have ended
    std::vector<RoutineId> carried;    // signalled as it was when the pass began
    std::vector<Timer> gameTimers;     // min-heaps by end
    std::vector<Timer> realTimers;
    std::vector<Timer> popped;            // timers taken out for the pass under way
    std::vector<RoutineId> pass;          // min-heap of the candidates of the pass under way
    std::vector<Routine::Handle> doomed;  // frames of dead routines, destroyed by Collect
    std::vector<Routine::Handle> destroying;
    RoutineId nextId = 1;
    RoutineId passCursor = 0;  // the candidate being resumed
    RoutineId passBound = 0;   // routines started during the pass wait for the next one
    bool inPass = false;
    bool wakePass = false;  // the pass resumes signal waits only
    bool closing = false;
    int running = 0;  // depth of passes and resumes under way; frames are freed only at depth 0
    size_t live = 0;
    size_t deadEntries = 0;
};

}  // namespace eng

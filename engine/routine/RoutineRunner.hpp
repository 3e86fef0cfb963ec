#pragma once
#include "engine/core/Time.hpp"
#include "engine/routine/Routine.hpp"

#include <vector>

namespace eng {

// Keeps every running routine and resumes those whose wait is over, once per frame.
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
    size_t Count() const;

    // Resumes the routines whose wait has ended; called once per frame by the engine.
    void Tick();
    // Resumes the routines with a wakeable wait that has ended since Tick (a tween that has just
    // completed), so they go on in the same frame.
    void Wake();

    const Time& GetTime() const { return time; }

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        const Component* owner;
        bool dead;
    };
    bool Ready(const Entry& e) const;
    void Resume(size_t index);
    void Collect();
    Entry* FindEntry(RoutineId id);
    const Entry* FindEntry(RoutineId id) const;

    const Time& time;
    std::vector<Entry> entries;
    RoutineId nextId = 1;
    int running = 0;  // depth of resumes under way; dead entries are freed only at depth 0
    bool needsCollect = false;
};

}  // namespace eng

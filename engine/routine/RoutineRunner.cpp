#include "engine/routine/RoutineRunner.hpp"

#include <algorithm>

namespace eng {

namespace {
// Clock values accumulate float steps; a hair of slack keeps "2 s" from slipping a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries) {
        e.handle.destroy();
    }
}

RoutineId RoutineRunner::Start(Routine routine, const Component* owner) {
    if (!routine.Valid()) {
        return 0;
    }
    Routine::Handle h = routine.Release();
    h.promise().runner = this;
    h.promise().owner = owner;
    RoutineId id = nextId++;
    entries.push_back({id, h, owner, false});
    Resume(entries.size() - 1);
    if (running == 0) {
        Collect();
    }
    return id;
}

RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) {
    for (auto& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

const RoutineRunner::Entry* RoutineRunner::FindEntry(RoutineId id) const {
    for (const auto& e : entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

void RoutineRunner::Stop(RoutineId id) {
    if (Entry* e = FindEntry(id)) {
        e->dead = true;
        needsCollect = true;
    }
    if (running == 0) {
        Collect();
    }
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    for (auto& e : entries) {
        if (e.owner == owner) {
            e.dead = true;
            needsCollect = true;
        }
    }
    if (running == 0) {
        Collect();
    }
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    const Entry* e = FindEntry(id);
    return e != nullptr && !e->dead;
}

size_t RoutineRunner::Count() const {
    return static_cast<size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineRunner::Ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    if (w.frame >= time.frameCount) {
        return false;
    }
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return time.time + kTimeSlack >= w.until;
        case RoutineWait::Kind::RealSeconds:
            return time.unscaledTime + kTimeSlack >= w.until;
        case RoutineWait::Kind::Until:
            return !w.condition || w.condition();
        case RoutineWait::Kind::Child:
            return !IsRunning(w.child);
    }
    return true;
}

void RoutineRunner::Resume(size_t index) {
    Routine::Handle h = entries[index].handle;
    ++running;
    h.resume();
    --running;
    // The vector may have grown while the routine ran; look the entry up again.
    if (h.done()) {
        entries[index].dead = true;
        needsCollect = true;
    }
}

void RoutineRunner::Tick() {
    ++running;
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].dead || !Ready(entries[i])) {
            continue;
        }
        --running;
        Resume(i);
        ++running;
    }
    --running;
    Collect();
}

void RoutineRunner::Wake() {
    ++running;
    size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].dead || !entries[i].handle.promise().wait.wakeable || !Ready(entries[i])) {
            continue;
        }
        --running;
        Resume(i);
        ++running;
    }
    --running;
    Collect();
}

void RoutineRunner::Collect() {
    if (!needsCollect || running != 0) {
        return;
    }
    needsCollect = false;
    // Destroying a frame can run destructors that stop other routines; take the dead out first.
    std::vector<Routine::Handle> doomed;
    auto keep = std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) {
        if (e.dead) {
            doomed.push_back(e.handle);
        }
        return e.dead;
    });
    entries.erase(keep, entries.end());
    for (auto h : doomed) {
        h.destroy();
    }
}

}  // namespace eng

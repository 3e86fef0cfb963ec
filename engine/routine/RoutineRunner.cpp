#include "engine/routine/RoutineRunner.hpp"

#include <algorithm>
#include <functional>

namespace eng {

namespace {
// Clock values accumulate float steps; a hair of slack keeps "2 s" from slipping a frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
    // Frames destroyed now may stop or start routines: closing turns both into no-ops.
    closing = true;
    ++running;
    for (Entry& e : entries) {
        if (!e.dead) {
            e.dead = true;
            doomed.push_back(e.handle);
        }
    }
    while (!doomed.empty()) {
        destroying.swap(doomed);
        for (Routine::Handle h : destroying) {
            h.destroy();
        }
        destroying.clear();
    }
}

RoutineId RoutineRunner::Start(Routine routine, const Component* owner) {
    if (!routine.Valid() || closing) {
        return 0;
    }
    Routine::Handle h = routine.Release();
    auto& p = h.promise();
    p.runner = this;
    p.owner = owner;
    const RoutineId id = nextId++;
    p.id = id;
    entries.push_back({id, h, owner});
    ++live;
    Resume(entries.size() - 1);
    Collect();
    return id;
}

template <class Entries>
auto* RoutineRunner::FindIn(Entries& entries, RoutineId id) {
    auto it = std::lower_bound(entries.begin(), entries.end(), id,
                               [](const Entry& e, RoutineId key) { return e.id < key; });
    return it != entries.end() && it->id == id ? &*it : nullptr;
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) {
    return FindIn(entries, id);
}

const RoutineRunner::Entry* RoutineRunner::Find(RoutineId id) const {
    return FindIn(entries, id);
}

void RoutineRunner::Stop(RoutineId id) {
    if (Entry* e = Find(id)) {
        MarkDead(*e);
    }
    Collect();
}

void RoutineRunner::StopOwnedBy(const Component* owner) {
    for (Entry& e : entries) {
        if (e.owner == owner && !e.dead) {
            MarkDead(e);
        }
    }
    Collect();
}

bool RoutineRunner::IsRunning(RoutineId id) const {
    const Entry* e = Find(id);
    return e != nullptr && !e->dead;
}

void RoutineRunner::MarkDead(Entry& e) {
    if (e.dead || closing) {
        return;
    }
    e.dead = true;
    --live;
    ++deadEntries;
    doomed.push_back(e.handle);
    if (e.waiter != 0) {
        Signal(e.waiter);  // a parent waiting for this child may go on
    }
}

void RoutineRunner::Signal(RoutineId id) {
    Entry* e = Find(id);
    if (e == nullptr || e->dead || e->signalled) {
        return;
    }
    const RoutineWait::Kind kind = e->handle.promise().wait.kind;
    if (kind != RoutineWait::Kind::Signal && kind != RoutineWait::Kind::Child) {
        return;
    }
    e->signalled = true;
    if (inPass && id > passCursor && id < passBound &&
        (!wakePass || kind == RoutineWait::Kind::Signal)) {
        // Still ahead in the pass under way: it gets its turn there, as a check would give it.
        pass.push_back(id);
        std::push_heap(pass.begin(), pass.end(), std::greater<>());
    } else {
        signalled.push_back(id);
    }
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
            // Last use of e: the condition may start routines and move the entries.
            return !w.condition || w.condition() != w.negate;
        case RoutineWait::Kind::Child:
            return !IsRunning(w.child);
        case RoutineWait::Kind::Signal:
            return e.signalled;
    }
    return true;
}

void RoutineRunner::Resume(size_t index) {
    Entry& e = entries[index];
    e.signalled = false;
    ++e.serial;
    Routine::Handle h = e.handle;  // not const: the experimental handle resumes only non-const
    ++running;
    h.resume();
    --running;
    // Routines started meanwhile were appended; nothing is compacted while one runs, so the
    // index still names this entry.
    Entry& after = entries[index];
    if (after.dead) {
        return;  // stopped while it ran
    }
    if (h.done()) {
        MarkDead(after);
        return;
    }
    File(index);
}

void RoutineRunner::File(size_t index) {
    Entry& e = entries[index];
    const RoutineWait& w = e.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::Until:
            if (!e.polled) {
                e.polled = true;
                polled.push_back(e.id);
            }
            return;
        case RoutineWait::Kind::GameSeconds:
        case RoutineWait::Kind::RealSeconds: {
            e.polled = false;
            auto& heap = w.kind == RoutineWait::Kind::GameSeconds ? gameTimers : realTimers;
            heap.push_back({w.until, e.id, e.serial});
            std::push_heap(heap.begin(), heap.end(), Later);
            return;
        }
        case RoutineWait::Kind::Child: {
            e.polled = false;
            Entry* child = Find(w.child);
            if (child != nullptr && !child->dead) {
                child->waiter = e.id;
            } else {
                Signal(e.id);  // over already (or never started): the parent goes on next frame
            }
            return;
        }
        case RoutineWait::Kind::Signal:
            e.polled = false;  // whatever it waits for names it through Signal
            return;
    }
}

void RoutineRunner::PopDue(std::vector<Timer>& heap, double now) {
    while (!heap.empty() && now + kTimeSlack >= heap.front().until) {
        std::pop_heap(heap.begin(), heap.end(), Later);
        const Timer t = heap.back();
        heap.pop_back();
        const Entry* e = Find(t.id);
        if (e == nullptr || e->dead || e->serial != t.serial) {
            continue;  // stopped, or resumed another way since
        }
        popped.push_back(t);
        pass.push_back(t.id);
    }
}

void RoutineRunner::RunPass() {
    std::make_heap(pass.begin(), pass.end(), std::greater<>());
    RoutineId last = 0;
    while (!pass.empty()) {
        std::pop_heap(pass.begin(), pass.end(), std::greater<>());
        const RoutineId id = pass.back();
        pass.pop_back();
        if (id == last) {
            continue;
        }
        last = id;
        passCursor = id;
        Entry* e = Find(id);
        if (e == nullptr || e->dead) {
            continue;
        }
        if (wakePass && e->handle.promise().wait.kind != RoutineWait::Kind::Signal) {
            continue;
        }
        const size_t index = static_cast<size_t>(e - entries.data());
        if (Ready(*e) && !entries[index].dead) {
            Resume(index);
        } else if (entries[index].signalled) {
            // Named during this pass but its wait began this frame: it goes on in the next.
            signalled.push_back(id);
        }
    }
}

void RoutineRunner::EndPass() {
    // Due timers whose routine began waiting this frame go back for the next one.
    for (const Timer& t : popped) {
        const Entry* e = Find(t.id);
        if (e == nullptr || e->dead || e->serial != t.serial) {
            continue;
        }
        auto& heap = e->handle.promise().wait.kind == RoutineWait::Kind::GameSeconds ? gameTimers
                                                                                     : realTimers;
        heap.push_back(t);
        std::push_heap(heap.begin(), heap.end(), Later);
    }
    popped.clear();
    for (RoutineId id : carried) {
        const Entry* e = Find(id);
        if (e != nullptr && !e->dead && e->signalled) {
            signalled.push_back(id);
        }
    }
    carried.clear();
    if (signalled.size() > 1) {
        std::sort(signalled.begin(), signalled.end());
        signalled.erase(std::unique(signalled.begin(), signalled.end()), signalled.end());
    }
    polled.erase(std::remove_if(polled.begin(), polled.end(),
                                [this](RoutineId id) {
                                    const Entry* e = Find(id);
                                    return e == nullptr || e->dead || !e->polled;
                                }),
                 polled.end());
}

void RoutineRunner::Tick() {
    if (inPass) {
        return;
    }
    ++running;
    inPass = true;
    wakePass = false;
    passBound = nextId;
    passCursor = 0;
    pass.assign(polled.begin(), polled.end());
    PopDue(gameTimers, time.time);
    PopDue(realTimers, time.unscaledTime);
    carried.swap(signalled);
    pass.insert(pass.end(), carried.begin(), carried.end());
    RunPass();
    EndPass();
    inPass = false;
    --running;
    Collect();
}

void RoutineRunner::Wake() {
    if (inPass || signalled.empty()) {
        return;
    }
    ++running;
    inPass = true;
    wakePass = true;
    passBound = nextId;
    passCursor = 0;
    carried.swap(signalled);
    pass.assign(carried.begin(), carried.end());
    RunPass();
    EndPass();
    inPass = false;
    wakePass = false;
    --running;
    Collect();
}

void RoutineRunner::Collect() {
    if (running != 0) {
        return;
    }
    // Destroying a frame can run destructors that stop other routines: they join the next batch.
    ++running;
    while (!doomed.empty()) {
        destroying.swap(doomed);
        for (Routine::Handle h : destroying) {
            h.destroy();
        }
        destroying.clear();
    }
    --running;
    // Dead entries only cost a little search time; compact once they are half of the list.
    if (deadEntries > 0 && deadEntries * 2 >= entries.size()) {
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return e.dead; }),
            entries.end());
        deadEntries = 0;
    }
}

}  // namespace eng

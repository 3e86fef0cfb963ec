/*
 * Keeps named, delayed calls in one list and runs those that are due on each Tick. Cancelling only
 * flags an entry; the end of Tick erases flagged ones, so callbacks may add or cancel while the
 * list is being worked through. Owners are compared by address, never dereferenced.
 */
#include "engine/routine/InvokeScheduler.hpp"

#include <algorithm>

namespace eng {

void InvokeScheduler::Add(const Component* owner, const std::string& name, float delay,
                          float repeatRate, std::function<void()> fn) {
    // Negative delays count as zero, and a repeat rate of zero or less means the call runs once.
    calls.push_back({owner, name, time.time + std::max(0.0f, delay), std::max(0.0f, repeatRate),
                     std::move(fn), nextOrder++, false});
}

void InvokeScheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls) {
        if (c.owner == owner && c.name == name) {
            c.cancelled = true;
        }
    }
}

void InvokeScheduler::CancelAll(const Component* owner) {
    for (auto& c : calls) {
        if (c.owner == owner) {
            c.cancelled = true;
        }
    }
}

bool InvokeScheduler::IsPending(const Component* owner, const std::string& name) const {
    return std::any_of(calls.begin(), calls.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && c.name == name;
    });
}

void InvokeScheduler::Tick() {
    constexpr double kSlack = 1e-6;
    // Pick the due calls first: a call may add or cancel others while it runs.
    std::vector<size_t> due;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (!calls[i].cancelled && time.time + kSlack >= calls[i].due) {
            due.push_back(i);
        }
    }
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        if (calls[a].due != calls[b].due) {
            return calls[a].due < calls[b].due;
        }
        return calls[a].order < calls[b].order;
    });
    std::vector<long long> dueOrders;
    for (size_t i : due) {
        dueOrders.push_back(calls[i].order);
    }
    // Looked up afresh by order, since an earlier callback may have cancelled the call.
    for (long long order : dueOrders) {
        auto it = std::find_if(calls.begin(), calls.end(),
                               [&](const Call& c) { return c.order == order; });
        if (it == calls.end() || it->cancelled) {
            continue;
        }
        // Copied because fn may call Add, which can reallocate calls and invalidate it.
        std::function<void()> fn = it->fn;
        if (it->repeatRate > 0.0f) {
            // Steps from the due time, so lateness doesn't accumulate: due 1.0, rate 0.5, ticked
            // at 2.2 runs once and becomes due at 1.5.
            it->due += it->repeatRate;
        } else {
            it->cancelled = true;
        }
        fn();
    }
    calls.erase(
        std::remove_if(calls.begin(), calls.end(), [](const Call& c) { return c.cancelled; }),
        calls.end());
}

}  // namespace eng

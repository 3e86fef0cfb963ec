#pragma once
#include "engine/core/Time.hpp"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;

// Delayed (and repeating) calls by name, each owned by a component.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const Time& clock) : time(clock) {}

    void Add(const Component* owner, const std::string& name, float delay, float repeatRate,
             std::function<void()> fn);
    void Cancel(const Component* owner, const std::string& name);
    void CancelAll(const Component* owner);
    bool IsPending(const Component* owner, const std::string& name) const;
    // Runs every call that is due, in the order they fall due.
    void Tick();
    size_t Count() const { return calls.size(); }

private:
    struct Call {
        const Component* owner;
        std::string name;
        double due;
        float repeatRate;  // 0: once
        std::function<void()> fn;
        long long order;
        bool cancelled;
    };
    const Time& time;
    std::vector<Call> calls;
    long long nextOrder = 0;
};

}  // namespace eng

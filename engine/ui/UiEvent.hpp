#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace eng {

// A list of listeners a UI element calls, such as a button's click.
class UiEvent {
public:
    using Listener = std::function<void()>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        listeners.push_back({++lastId, std::move(listener)});
        return lastId;
    }
    void RemoveListener(int id) {
        for (auto it = listeners.begin(); it != listeners.end(); ++it) {
            if (it->first == id) {
                listeners.erase(it);
                return;
            }
        }
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size(); }

    // Calls every listener present when the call began; they may add or remove listeners.
    void Invoke() const {
        auto snapshot = listeners;
        for (auto& entry : snapshot) {
            if (entry.second) {
                entry.second();
            }
        }
    }

private:
    std::vector<std::pair<int, Listener>> listeners;
    int lastId = 0;
};

}  // namespace eng

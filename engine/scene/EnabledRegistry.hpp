#pragma once
#include <algorithm>
#include <vector>

namespace eng {

class Engine;

// The enabled instances of one component type, in the order they were enabled, across every
// engine in the process; each query keeps to one engine. A component joins in OnEnable and
// leaves in OnDisable and in its destructor, so the list never holds a destroyed instance. The
// queries call no hooks, so nothing can join or leave while they walk the list.
template <class T>
class EnabledRegistry {
public:
    static void Add(T* item) {
        std::vector<T*>& list = Items();
        if (std::find(list.begin(), list.end(), item) == list.end()) {
            list.push_back(item);
        }
    }

    static void Remove(const T* item) {
        std::vector<T*>& list = Items();
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
    }

    // The instances of `engine` enabled on active objects, in the order they were enabled.
    static void Collect(const Engine& engine, std::vector<T*>& out) {
        out.clear();
        for (T* item : Items()) {
            if (Counts(*item, engine)) {
                out.push_back(item);
            }
        }
    }

    // Those that `accept` takes, in that order.
    template <class Accept>
    static void CollectIf(const Engine& engine, std::vector<T*>& out, Accept accept) {
        out.clear();
        for (T* item : Items()) {
            if (accept(*item) && Counts(*item, engine)) {
                out.push_back(item);
            }
        }
    }

    // The first of those that `accept` takes, or null.
    template <class Accept>
    static T* Find(const Engine& engine, Accept accept) {
        for (T* item : Items()) {
            // The caller's test first: most items fail it, and it reads only the item.
            if (accept(*item) && Counts(*item, engine)) {
                return item;
            }
        }
        return nullptr;
    }

private:
    static bool Counts(const T& item, const Engine& engine) {
        return &item.GetEngine() == &engine && item.IsActiveAndEnabled();
    }

    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace eng

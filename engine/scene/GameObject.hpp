#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/FrameHooks.hpp"
#include "engine/scene/Object.hpp"
#include "engine/scene/Transform.hpp"

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

class Engine;

// A named node of the scene: a transform, an active flag, a tag and a list of components.
class GameObject : public Object {
public:
    GameObject(Engine& owner, std::string objectName);
    ~GameObject() override;

    std::string name;
    std::string tag;
    Transform transform;

    Engine& GetEngine() const { return engine; }
    bool ActiveSelf() const { return activeSelf; }
    // Kept up to date by SetActive and SetParent, as every hook and query asks for it.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);
    bool CompareTag(std::string_view value) const { return tag == value; }
    // Kept across scene loads (with its children) until destroyed.
    void DontDestroyOnLoad();
    bool IsPersistent() const { return persistent; }
    bool IsDestroyRequested() const { return destroyRequested; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* c = owned.get();
        c->ownUpdate = FrameHooks<T>::update;
        c->ownLateUpdate = FrameHooks<T>::lateUpdate;
        Attach(std::move(owned));
        return c;
    }

    // The first component that is a T.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(Find<T>().first);
    }

    // Calls fn(T*) for each component that is a T, in the order they were added.
    template <class T, class Fn>
    void ForEachComponent(Fn&& fn) const {
        const Lookup found = Find<T>();  // a copy: fn may ask this object for other types
        if (found.overflow) {
            for (size_t i = 0; i < components.size(); ++i) {
                if (auto* t = dynamic_cast<T*>(components[i].get())) {
                    fn(t);
                }
            }
            return;
        }
        for (std::uint64_t bits = found.mask; bits != 0; bits &= bits - 1) {
            Component* c = components[static_cast<size_t>(std::countr_zero(bits))].get();
            if constexpr (std::is_base_of_v<Component, T>) {
                fn(static_cast<T*>(c));
            } else {
                fn(dynamic_cast<T*>(c));
            }
        }
    }

    // This object first, then its children depth-first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (Transform* child : transform.Children()) {
            if (T* t = child->gameObject->GetComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }

    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        ForEachComponent<T>([&out](T* t) { out.push_back(t); });
        for (Transform* child : transform.Children()) {
            child->gameObject->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class Engine;
    friend class Transform;

    // Objects are asked for the same few types every frame, so each answer is remembered until
    // a component is added (components only leave with their object): a dynamic_cast over the
    // list costs a string compare for every class it passes.
    struct Lookup {
        const void* type = nullptr;  // the type_info asked for
        void* first = nullptr;       // the first T*, or null
        std::uint64_t mask = 0;      // which components are a T
        bool overflow = false;       // more components than the mask holds
    };
    template <class T>
    const Lookup& Find() const {
        const void* key = &typeid(T);
        for (const Lookup& l : lookups) {
            if (l.type == key) {
                return l;
            }
        }
        Lookup l;
        l.type = key;
        l.overflow = components.size() > 64;
        for (size_t i = 0; i < components.size(); ++i) {
            if (auto* t = dynamic_cast<T*>(components[i].get())) {
                if (l.first == nullptr) {
                    // Kept without const; GetComponent gives it back as the T* it was.
                    l.first = const_cast<void*>(static_cast<const void*>(t));
                }
                if (i < 64) {
                    l.mask |= std::uint64_t{1} << i;
                }
            }
        }
        lookups.push_back(l);
        return lookups.back();
    }

    void Attach(std::unique_ptr<Component> component);
    // Runs the enable or disable hooks below this object after its active-in-hierarchy changed.
    void HierarchyActiveChanged(bool wasActive);
    // Active by itself and under an active parent, from the parent's kept state.
    bool ActiveInHierarchyFromParent() const;

    Engine& engine;
    std::vector<std::unique_ptr<Component>> components;
    mutable std::vector<Lookup> lookups;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool persistent = false;
    bool destroyRequested = false;
    size_t slot = 0;  // index in the engine's object list
};

}  // namespace eng

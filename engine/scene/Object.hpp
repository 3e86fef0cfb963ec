#pragma once
#include <memory>

namespace eng {

// Shared liveness flag of an engine object, so references can tell that it was destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of game objects and components: anything that can be destroyed while others point at it.
class Object {
public:
    Object() : life(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->alive = false; }

    bool IsAlive() const { return life->alive; }
    // The engine calls this when it destroys the object; references see null from then on.
    void MarkDestroyed() { life->alive = false; }
    const std::shared_ptr<ObjectLife>& Life() const { return life; }

private:
    std::shared_ptr<ObjectLife> life;
};

// A pointer to an engine object that reads as null once the object is destroyed.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : ptr(object), life(object ? object->Life() : nullptr) {}  // NOLINT
    // A part of an engine object (an interface it implements), null once the owner is destroyed.
    WeakRef(T* part, const Object& owner) : ptr(part), life(owner.Life()) {}

    T* Get() const { return (life && life->alive) ? ptr : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* ptr = nullptr;
    std::shared_ptr<ObjectLife> life;
};

}  // namespace eng

#pragma once
#include "engine/physics/OrientedBox.hpp"
#include "engine/physics/Ray.hpp"
#include "engine/scene/Component.hpp"

#include <vector>

namespace eng {

class Engine;

// A volume of a game object that taps can hit and triggers can meet.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports objects entering it; it is still hit by tap rays.
    bool isTrigger = false;
    // Takes part in trigger contacts. A collider that is only there to be tapped clears it, so
    // the trigger pass neither places it nor tests it (nor a trigger that clears it).
    bool contacts = true;

    // The volume in world space, after the object's transform.
    virtual OrientedBox WorldBox() const = 0;
    // The same with its world-aligned half extents, which the trigger pass tests first.
    virtual OrientedBox WorldBoxWithBounds(glm::vec3& halfExtents) const {
        OrientedBox box = WorldBox();
        halfExtents = box.AabbHalfExtents();
        return box;
    }
    // Distance along the ray to this collider, or a negative value when it is missed.
    float Raycast(const Ray& ray) const { return WorldBox().Raycast(ray); }

    // The colliders of this engine that are enabled on active objects, in the order they were
    // enabled.
    static void AllEnabled(const Engine& engine, std::vector<Collider*>& out);
    // Those of them that take part in trigger contacts.
    static void AllInContact(const Engine& engine, std::vector<Collider*>& out);
    // Whether any enabled collider of this engine is a trigger taking part in contacts
    // (cheaper than AllInContact).
    static bool AnyEnabledTrigger(const Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng

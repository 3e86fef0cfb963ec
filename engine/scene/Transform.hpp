#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
class Transform {
public:
    explicit Transform(GameObject* owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

private:
    // The local values the kept matrices were made from, and when they last changed (or the
    // parent did). Right after the values and before the parent: a world query compares them
    // for every transform up the chain, so each one costs two neighbouring cache lines.
    struct Checked {
        std::uint64_t stamp = 0;
        glm::vec3 position{0.0f};
        glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        bool made = false;
    };
    mutable Checked checked;
    Transform* parent = nullptr;

public:
    GameObject* const gameObject;

    // World-space accessors; the setters keep the parent and adjust the local values.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& world);
    // Euler angles in degrees (x, y, z applied in z, x, y order as a yard camera expects).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;
    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0.0f, 1.0f, 0.0f});

    glm::mat4 LocalMatrix() const;
    // The same, kept until the local values change (a walk over many objects reads it).
    const glm::mat4& KeptLocalMatrix() const { return Refreshed().local; }
    glm::mat4 LocalToWorldMatrix() const;
    // Changes whenever the world matrix may have (this transform's or a parent's values, or the
    // parent itself): what was made from the world matrix holds while this gives the same.
    std::uint64_t WorldStamp() const { return ChainStamp(); }
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy.
    Transform* Parent() const { return parent; }
    // Re-parents; with worldPositionStays the object keeps its place in the world.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // The first direct child with this name, or null.
    Transform* Find(std::string_view childName) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    const std::vector<Transform*>& Children() const { return children; }
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    struct Cache {
        glm::mat4 local{1.0f};  // made from the checked local values
        // The world matrix and its inverse, with the chain stamp they were made at (0: none).
        std::uint64_t worldStamp = 0;
        glm::mat4 world{1.0f};
        std::uint64_t inverseStamp = 0;
        glm::mat4 inverse{1.0f};
        // The world rotation and its inverse, likewise.
        std::uint64_t rotationStamp = 0;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::uint64_t inverseRotationStamp = 0;
        glm::quat inverseRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    void DetachFromParent();
    // The local values, matrix and change stamp, brought up to date with the public fields.
    const Cache& Refreshed() const;
    // The newest change stamp of this transform and its ancestors: a new value means that the
    // world matrix is different.
    std::uint64_t ChainStamp() const;
    const glm::mat4& CachedLocalToWorld() const;
    const glm::mat4& CachedWorldToLocal() const;
    const glm::quat& CachedRotation() const;
    const glm::quat& CachedInverseRotation() const;
    // A new parent is a change of the whole chain for everything below.
    void ParentChanged();

    std::vector<Transform*> children;
    // World matrices kept from the last query, checked against the local values before use
    // (the public fields can change at any time); filled in on the first world query. Kept in
    // place: every world query reads it for each parent up the chain.
    mutable Cache cache;
};

}  // namespace eng

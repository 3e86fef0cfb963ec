/*
 * Places an object in a tree of parents and converts points, rotations and scales between local
 * and world space. Only local values are the source of truth; setters for world values turn them
 * into local ones through the parent. Matrices and rotations are cached and checked on reading:
 * each transform gets a new stamp when its local values or its parent change, and the newest stamp
 * up the chain tells whether a cached result still holds. Changes to the tree must therefore go
 * through SetParent or DetachFromParent, which also keep the lists of children in step.
 */
#include "engine/scene/Transform.hpp"

#include "engine/scene/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {
// Turns about z first, then x, then y, since the rightmost factor acts first. ToEulerDegrees
// relies on this order.
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

// Change stamps only grow, so a stamp never comes back for another transform or another value;
// per thread, as the scene of an engine lives on one.
std::uint64_t NextStamp() {
    thread_local std::uint64_t last = 0;
    return ++last;
}

// Compares bytes, not numbers: a NaN equals itself and so does not force a rebuild at every read,
// while 0.0 and -0.0 count as a change.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The angles give the same rotation but not always the numbers put in, as x comes from an arcsine
// within -90 to 90: (100, 0, 0) comes back as about (80, 180, 180).
glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of y * x * z.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would give NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, y and z turn about the same axis and only their
        // combination is known. All of it goes to y: x 90, y 30, z 10 reads back as 90, 20, 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (d[i] < 0.0f) {
            // Negative angles move up by a full turn, so -30 reads as 330.
            d[i] += 360.0f;
        }
    }
    return d;
}
}  // namespace

// A point is scaled first, then rotated, then moved.
glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

Transform::Transform(GameObject* owner) : gameObject(owner) {}

Transform::~Transform() = default;

// Finds changes by comparing the local values with those last seen, so they can be written
// directly without a notice. Only the local matrix is brought up to date; world results are
// renewed by their own getters.
const Transform::Cache& Transform::Refreshed() const {
    Checked& c = checked;
    if (!c.made || !SameBits(c.position, localPosition) ||
        !SameBits(c.localRotation, localRotation) || !SameBits(c.scale, localScale)) {
        c.position = localPosition;
        c.localRotation = localRotation;
        c.scale = localScale;
        cache.local = LocalMatrix();
        c.stamp = NextStamp();
        c.made = true;
    }
    return cache;
}

// Any change in the chain takes a stamp above all earlier ones, so the maximum moves. The walk
// also refreshes the local matrix of every ancestor, which CachedLocalToWorld then multiplies.
std::uint64_t Transform::ChainStamp() const {
    std::uint64_t newest = 0;
    for (const Transform* t = this; t != nullptr; t = t->parent) {
        t->Refreshed();
        newest = std::max(newest, t->checked.stamp);
    }
    return newest;
}

// A new parent may carry only old stamps: with an own stamp of 7, moving from a parent at 5 to one
// at 3 would leave the maximum at 7 and keep the old world matrix. A transform not yet made has no
// cached results to renew.
void Transform::ParentChanged() {
    if (checked.made) {
        checked.stamp = NextStamp();
    }
}

const glm::mat4& Transform::CachedLocalToWorld() const {
    const std::uint64_t stamp = ChainStamp();
    Cache& c = cache;
    if (c.worldStamp != stamp) {
        // Folded from this transform up, as parent * (child * ...), like a fresh product.
        glm::mat4 m = c.local;
        for (const Transform* p = parent; p != nullptr; p = p->parent) {
            m = p->cache.local * m;
        }
        c.world = m;
        c.worldStamp = stamp;
    }
    return c.world;
}

const glm::mat4& Transform::CachedWorldToLocal() const {
    const glm::mat4& world = CachedLocalToWorld();
    Cache& c = cache;
    // The call above has just renewed worldStamp, so comparing with it is enough; the inverse is
    // computed only when somebody asks for it.
    if (c.inverseStamp != c.worldStamp) {
        c.inverse = glm::inverse(world);
        c.inverseStamp = c.worldStamp;
    }
    return c.inverse;
}

const glm::quat& Transform::CachedRotation() const {
    const std::uint64_t stamp = ChainStamp();
    Cache& c = cache;
    if (c.rotationStamp != stamp) {
        // parent * local from the root down, like a fresh product.
        c.rotation = parent ? parent->CachedRotation() * localRotation : localRotation;
        c.rotationStamp = stamp;
    }
    return c.rotation;
}

const glm::quat& Transform::CachedInverseRotation() const {
    const glm::quat& rotation = CachedRotation();
    Cache& c = cache;
    if (c.inverseRotationStamp != c.rotationStamp) {
        c.inverseRotation = glm::inverse(rotation);
        c.inverseRotationStamp = c.rotationStamp;
    }
    return c.inverseRotation;
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    return CachedLocalToWorld();
}

// Goes through the parent's matrix, so moving this transform does not rebuild its own matrix just
// to read its position.
glm::vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent ? parent->CachedRotation() * localRotation : localRotation;
}

// World is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent ? parent->CachedInverseRotation() * world : world;
}

glm::vec3 Transform::EulerAngles() const {
    return ToEulerDegrees(Rotation());
}
void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}
glm::vec3 Transform::LocalEulerAngles() const {
    return ToEulerDegrees(localRotation);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = FromEulerDegrees(degrees);
}

// Multiplies the scales axis by axis and ignores rotations: a parent of (2, 1, 1) and a child of
// (1, 3, 1) give (2, 3, 1) however the child is turned.
glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0, 1, 0);
}

// Points +z at the target, in line with Forward. A target at the transform's own position gives no
// direction, so the rotation stays.
void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(CachedLocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(CachedWorldToLocal() * glm::vec4(world, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children) {
        if (c->gameObject->name == childName) {
            return c;
        }
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        return 0;
    }
    auto it = std::find(parent->children.begin(), parent->children.end(), this);
    return static_cast<int>(it - parent->children.begin());
}

// The index counts places after this transform is taken out: in A B C D, moving A to 2 gives B C A
// D. Values out of range are clamped.
void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        return;
    }
    auto& sib = parent->children;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent) {
        SetSiblingIndex(parent->ChildCount());
    }
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test; a loop of parents would make the chain walks endless.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* p = this; p != nullptr; p = p->parent) {
        if (p == other) {
            return true;
        }
    }
    return false;
}

void Transform::DetachFromParent() {
    if (parent) {
        auto& sib = parent->children;
        sib.erase(std::find(sib.begin(), sib.end(), this));
        parent = nullptr;
        ParentChanged();
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || (newParent && newParent->IsChildOf(this))) {
        return;
    }
    // World values and the active state must be read while the old parent is still attached.
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool wasActive = gameObject->ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    ParentChanged();
    if (parent) {
        parent->children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Undoes the new parent's scale: a world scale of 4 under a parent of 2 becomes a local 2.
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localScale = worldScale / ps;
    }
    // Comes last, so that hooks run from here find the tree and the local values settled.
    gameObject->HierarchyActiveChanged(wasActive);
}

}  // namespace eng

#include "engine/scene/Transform.hpp"

#include "engine/scene/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace eng {

namespace {
glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of y * x * z.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (d[i] < 0.0f) {
            d[i] += 360.0f;
        }
    }
    return d;
}
}  // namespace

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    glm::mat4 m = LocalMatrix();
    for (const Transform* p = parent; p != nullptr; p = p->parent) {
        m = p->LocalMatrix() * m;
    }
    return m;
}

glm::vec3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

glm::quat Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

glm::vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = FromEulerDegrees(degrees);
}

glm::vec3 Transform::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0, 1, 0); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    glm::vec3 dir = target - Position();
    if (glm::length(dir) < 1e-6f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(glm::inverse(LocalToWorldMatrix()) * glm::vec4(world, 1.0f));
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
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent || (newParent && newParent->IsChildOf(this))) {
        return;
    }
    glm::vec3 worldPos = Position();
    glm::quat worldRot = Rotation();
    glm::vec3 worldScale = LossyScale();
    bool wasActive = gameObject->ActiveInHierarchy();
    DetachFromParent();
    parent = newParent;
    if (parent) {
        parent->children.push_back(this);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1.0f);
        localScale = worldScale / ps;
    }
    gameObject->HierarchyActiveChanged(wasActive);
}

}  // namespace eng

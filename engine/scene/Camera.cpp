#include "engine/scene/Camera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <vector>

namespace eng {

namespace {
// Enabled cameras of every engine, in the order they were enabled.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::~Camera() {
    Unregister();
}

void Camera::OnEnable() {
    auto& list = EnabledCameras();
    if (std::find(list.begin(), list.end(), this) == list.end()) {
        list.push_back(this);
    }
}

void Camera::OnDisable() {
    Unregister();
}

void Camera::Unregister() {
    auto& list = EnabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::Main(const Engine& engine) {
    for (Camera* c : EnabledCameras()) {
        if (&c->GetEngine() == &engine && c->gameObject->CompareTag("MainCamera") &&
            c->IsActiveAndEnabled()) {
            return c;
        }
    }
    return nullptr;
}

glm::vec2 Camera::ScreenSize() const {
    const Screen& s = GetEngine().screen;
    return {static_cast<float>(std::max(s.width, 1)), static_cast<float>(std::max(s.height, 1))};
}

float Camera::Aspect() const {
    return GetEngine().screen.Aspect();
}

glm::mat4 Camera::ViewMatrix() const {
    // The scene is left-handed (forward is +z); flipping z gives the right-handed view space.
    glm::mat4 rigid = glm::translate(glm::mat4(1.0f), transform->Position()) *
                      glm::mat4_cast(transform->Rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(rigid);
}

glm::mat4 Camera::ProjectionMatrix() const {
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec2 size = ScreenSize();
    glm::vec3 rel = world - transform->Position();
    glm::quat rot = transform->Rotation();
    glm::vec3 right = rot * glm::vec3(1, 0, 0);
    glm::vec3 up = rot * glm::vec3(0, 1, 0);
    glm::vec3 forward = rot * glm::vec3(0, 0, 1);
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    float nx = glm::dot(rel, right) / halfWidth;
    float ny = glm::dot(rel, up) / halfHeight;
    return {(nx + 1.0f) * 0.5f * size.x, (ny + 1.0f) * 0.5f * size.y, glm::dot(rel, forward)};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 size = ScreenSize();
    glm::quat rot = transform->Rotation();
    float halfHeight = orthographicSize;
    float halfWidth = orthographicSize * Aspect();
    float nx = screen.x / size.x * 2.0f - 1.0f;
    float ny = screen.y / size.y * 2.0f - 1.0f;
    return transform->Position() + rot * glm::vec3(nx * halfWidth, ny * halfHeight, screen.z);
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane));
    ray.direction = transform->Forward();
    return ray;
}

}  // namespace eng

/*
 * Converts between world space and screen pixels for an orthographic view, and keeps the camera
 * registered while it is enabled so that Main can find it. The matrices and the point conversions
 * all work from the same transform, orthographicSize and aspect, so a change to one has to be made
 * in the others or drawing and picking drift apart. Nothing is cached: each call reads the
 * transform and the screen as they are at that moment.
 */
#include "engine/scene/Camera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/EnabledRegistry.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace eng {

Camera::~Camera() {
    // Harmless after OnDisable has already taken the camera out, as Remove then finds nothing to
    // erase.
    EnabledRegistry<Camera>::Remove(this);
}

void Camera::OnEnable() {
    EnabledRegistry<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledRegistry<Camera>::Remove(this);
}

Camera* Camera::Main(const Engine& engine) {
    return EnabledRegistry<Camera>::Find(
        engine, [](const Camera& c) { return c.gameObject->CompareTag("MainCamera"); });
}

glm::vec2 Camera::ScreenSize() const {
    const Screen& s = GetEngine().screen;
    // A zero width or height counts as one pixel, which keeps the divisions in ScreenToWorldPoint
    // finite.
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
    // With orthographicSize 5 and an aspect of 2, halfWidth is 10: a point 5 units to the right
    // has nx 0.5 and lands at 0.75 of the width, pixel 750 of 1000. Points out of view are not
    // clamped.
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
    // Orthographic rays are parallel, so only the origin depends on the screen point.
    ray.origin = ScreenToWorldPoint(glm::vec3(screen, nearClipPlane));
    ray.direction = transform->Forward();
    return ray;
}

}  // namespace eng

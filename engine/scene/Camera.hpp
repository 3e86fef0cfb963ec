#pragma once
#include "engine/physics/Ray.hpp"
#include "engine/scene/Component.hpp"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace eng {

class Engine;

// An orthographic camera looking along its object's forward axis (+z), with the screen size
// of the engine as its aspect. Screen points are pixels from the bottom left.
class Camera : public Component {
public:
    ~Camera() override;

    // Half the visible height in world units.
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 backgroundColor{0.35f, 0.62f, 0.85f, 1.0f};
    // Tints of the sunlight and of the sky's light over the scene it shows (a slow change of
    // the hour's light); white leaves the light as it is.
    glm::vec3 sunTint{1.0f};
    glm::vec3 skyTint{1.0f};

    // The first enabled camera on an object tagged "MainCamera", or null.
    static Camera* Main(const Engine& engine);

    float Aspect() const;
    glm::vec2 ScreenSize() const;

    // World to camera space, right-handed as OpenGL expects (the camera looks down -z there).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

    // x and y in pixels; z is the distance in front of the camera in world units.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // The inverse: z of the screen point is the distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray through a screen point, from the near plane along the view direction.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng

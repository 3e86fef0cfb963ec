/*
 * Turns the object about its own axes, scaled by frame time: the defaults give 5 degrees per
 * second about y.
 */
#include "game/camera/CameraRig.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/gtc/quaternion.hpp>

namespace qf {

void CameraRig::Update() {
    const glm::vec3 turn = glm::radians(velocity * speed * GetTime().deltaTime);
    eng::Transform& t = gameObject->transform;
    t.localRotation = t.localRotation * glm::quat(turn);
}

}  // namespace qf

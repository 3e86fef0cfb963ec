/*
 * Moves its object back and forth at constant speed: Update adds to the distance travelled, and
 * Place turns that total into a position and a facing.
 */
#include "content/demo/DemoWalker.hpp"

#include "engine/core/Time.hpp"
#include "engine/scene/Transform.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace content {

void DemoWalker::Start() {
    Place();
}

void DemoWalker::Update() {
    travelled += speed * GetTime().deltaTime;
    Place();
}

void DemoWalker::Place() {
    float length = glm::length(to - from);
    if (length <= 0.0f) {
        // Coinciding ends give no direction to divide out, so the rotation stays as it is.
        transform->localPosition = from;
        return;
    }
    // A triangle wave over twice the length: out, then back, facing the way it walks.
    float phase = std::fmod(travelled, 2.0f * length);
    bool outward = phase < length;
    // With length 6 and 7 travelled, phase is 7 and along is 12 - 7 = 5, heading back.
    float along = outward ? phase : 2.0f * length - phase;
    glm::vec3 direction = (to - from) / length;
    transform->localPosition = from + direction * along;
    glm::vec3 facing = outward ? direction : -direction;
    transform->localRotation = glm::quatLookAtLH(facing, glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace content

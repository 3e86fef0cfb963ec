#include "engine/tween/PathTween.hpp"

#include "engine/scene/GameObject.hpp"
#include "engine/scene/Transform.hpp"

#include <glm/geometric.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace eng {

namespace {
constexpr float kTinyLength = 1e-5f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);
}  // namespace

PathTween::PathTween(TweenManager& owner, Transform& target, std::vector<glm::vec3> pathPoints,
                     double seconds, PathType pathType, int pathResolution)
    : Tween(owner, seconds, Ease::OutQuad),
      transform(&target),
      points(std::move(pathPoints)),
      type(pathType),
      resolution(pathResolution) {
    if (resolution < 1) {
        // Caught here, where the caller is, rather than when the tween starts a frame later.
        throw std::invalid_argument("path resolution must be at least 1, got " +
                                    std::to_string(resolution));
    }
    SetTarget(*target.gameObject);
}

PathTween& PathTween::SetLookAhead(float value) {
    lookAhead = value < 0.0f ? 0.0f : value;
    facing = true;
    return *this;
}

void PathTween::Begin() {
    std::vector<glm::vec3> all;
    all.reserve(points.size() + 1);
    all.push_back(transform->Position());
    all.insert(all.end(), points.begin(), points.end());
    path = SampledPath(all, type, resolution);
}

void PathTween::Apply(float easedProgress) {
    const glm::vec3 position = path.PointAt(easedProgress);
    transform->SetPosition(position);
    if (facing) {
        Face(easedProgress, position);
    }
}

void PathTween::Face(float progress, const glm::vec3& position) {
    glm::vec3 direction(0.0f);
    if (lookAhead > 0.0f && progress + lookAhead < 1.0f) {
        direction = path.PointAt(progress + lookAhead) - position;
    }
    if (glm::length(direction) < kTinyLength) {
        direction = path.DirectionAt(progress);
    }
    if (glm::length(direction) < kTinyLength) {
        return;  // no length: keep the current facing
    }
    direction = glm::normalize(direction);
    if (glm::length(glm::cross(direction, kUp)) < kTinyLength) {
        return;  // straight up or down has no heading; keep the last one
    }
    transform->LookAt(position + direction, kUp);
}

}  // namespace eng

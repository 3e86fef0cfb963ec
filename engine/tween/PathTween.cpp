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
      type(pathType),
      resolution(pathResolution),
      points(std::move(pathPoints)) {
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
    const float distance = easedProgress * path.Length();
    segment = path.SegmentAt(distance, segment);
    const glm::vec3 position =
        easedProgress >= 1.0f ? path.End() : path.PointOnSegment(segment, distance);
    if (transform->Parent()) {
        transform->SetPosition(position);
    } else {
        transform->localPosition = position;  // a root's local position is its world position
    }
    if (facing) {
        Face(easedProgress, position, segment);
    }
}

void PathTween::Face(float progress, const glm::vec3& position, size_t at) {
    if (lookAhead > 0.0f && progress + lookAhead < 1.0f) {
        const glm::vec3 ahead = path.PointAt(progress + lookAhead) - position;
        const float length = glm::length(ahead);
        if (length >= kTinyLength) {
            const glm::vec3 direction = ahead / length;
            if (glm::length(glm::cross(direction, kUp)) >= kTinyLength) {
                transform->SetRotation(glm::quatLookAtLH(direction, kUp));
            }
            return;
        }
    }
    // Facing the direction of travel changes only from one sampled segment to the next.
    if (at != facedSegment) {
        const glm::vec3 direction = path.SegmentDirection(at);
        if (glm::length(direction) < kTinyLength ||
            glm::length(glm::cross(direction, kUp)) < kTinyLength) {
            return;  // no length, or straight up or down: no heading, keep the last one
        }
        facedSegment = at;
        facedRotation = glm::quatLookAtLH(direction, kUp);
    }
    if (transform->Parent()) {
        transform->SetRotation(facedRotation);
    } else {
        transform->localRotation = facedRotation;
    }
}

}  // namespace eng

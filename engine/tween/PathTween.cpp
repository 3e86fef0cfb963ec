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
    SetFrameMemory(transform);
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
    length = path.Length();
    endPoint = path.End();
    travelling = path.SampleCount() >= 2;
    segment = 0;
    if (travelling) {
        span = path.SpanOf(0);
    }
}

void PathTween::Apply(float easedProgress) {
    glm::vec3 position;
    if (travelling) {
        const float distance = easedProgress * length;
        // Most frames stay on last frame's segment and need nothing from the path itself.
        if (!span.Holds(distance)) {
            segment = path.SegmentAt(distance, segment);
            span = path.SpanOf(segment);
        }
        position = easedProgress < 1.0f ? span.PointAt(distance) : endPoint;
    } else {
        position = endPoint;
    }
    glm::quat rotation = facedRotation;
    // Facing the way of travel along the same segment as last frame keeps last frame's rotation.
    const bool turn =
        facing &&
        ((segment == facedSegment && (lookAhead <= 0.0f || easedProgress + lookAhead >= 1.0f)) ||
         Facing(easedProgress, position, rotation));
    if (transform->Parent()) {
        transform->SetPosition(position);
        if (turn) {
            transform->SetRotation(rotation);
        }
    } else {
        // A root's local values are its world values.
        transform->localPosition = position;
        if (turn) {
            transform->localRotation = rotation;
        }
    }
}

bool PathTween::Facing(float progress, const glm::vec3& position, glm::quat& rotation) {
    if (lookAhead > 0.0f && progress + lookAhead < 1.0f) {
        const glm::vec3 ahead = path.PointAt(progress + lookAhead) - position;
        const float aheadLength = glm::length(ahead);
        if (aheadLength >= kTinyLength) {
            const glm::vec3 direction = ahead / aheadLength;
            if (glm::length(glm::cross(direction, kUp)) < kTinyLength) {
                return false;  // straight up or down: no heading
            }
            rotation = glm::quatLookAtLH(direction, kUp);
            return true;
        }
    }
    // Facing the direction of travel changes only from one sampled segment to the next.
    if (segment != facedSegment) {
        const glm::vec3 direction = path.SegmentDirection(segment);
        if (glm::length(direction) < kTinyLength ||
            glm::length(glm::cross(direction, kUp)) < kTinyLength) {
            return false;  // no length, or straight up or down: no heading, keep the last one
        }
        facedSegment = segment;
        facedRotation = glm::quatLookAtLH(direction, kUp);
    }
    rotation = facedRotation;
    return true;
}

}  // namespace eng

#pragma once
#include "engine/tween/SampledPath.hpp"
#include "engine/tween/Tween.hpp"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

#include <vector>

namespace eng {

class Transform;

// A move of an object's world position along a path at constant speed, optionally facing
// along it. The path starts where the object stands when the tween starts and runs through
// the points in order (a first point on that spot is not repeated).
class PathTween : public Tween {
public:
    // Made by the TweenManager, which advances it.
    PathTween(TweenManager& owner, Transform& target, std::vector<glm::vec3> points, double seconds,
              PathType type, int resolution);

    // Turns the object to face along the path. lookAhead is the fraction of the whole path ahead
    // of it that it looks at; 0 faces the direction of travel.
    PathTween& SetLookAhead(float lookAhead);

    // The sampled path, built when the tween starts (empty before).
    const SampledPath& Path() const { return path; }

protected:
    void Begin() override;
    void Apply(float easedProgress) override;

private:
    // The rotation that faces along the path from this point, or false to keep the last one.
    bool Facing(float progress, const glm::vec3& position, glm::quat& rotation);

    // Read every frame first; the waypoints and options only when the tween starts.
    Transform* transform;
    SampledPath::Span span{};        // the segment where the object was last frame
    size_t segment = 0;              // and its index
    size_t facedSegment = SIZE_MAX;  // the segment facedRotation looks along
    glm::quat facedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 endPoint{0.0f};
    float length = 0.0f;
    float lookAhead = 0.0f;
    bool facing = false;
    bool travelling = false;  // two samples at least: there is a segment to travel
    SampledPath path;
    PathType type;
    int resolution;
    std::vector<glm::vec3> points;
};

}  // namespace eng

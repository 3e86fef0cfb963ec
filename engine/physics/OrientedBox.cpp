/*
 * Builds world-space boxes from local ones and tests them against rays and each other. Rays are
 * carried into the box's own frame, while pairs of boxes are projected onto candidate axes, where
 * one gap proves them apart. The half axes may be skewed, so no test here takes them to be
 * perpendicular.
 */
#include "engine/physics/OrientedBox.hpp"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {
// Half the length of the box's shadow on the axis, multiplied by the axis length.
float ProjectedRadius(const OrientedBox& box, const glm::vec3& axis) {
    return std::abs(glm::dot(box.halfAxes[0], axis)) + std::abs(glm::dot(box.halfAxes[1], axis)) +
           std::abs(glm::dot(box.halfAxes[2], axis));
}

bool SeparatedOn(const OrientedBox& a, const OrientedBox& b, const glm::vec3& axis) {
    float len2 = glm::dot(axis, axis);
    if (len2 < 1e-12f) {
        return false;  // parallel edges: no axis here, the others decide
    }
    // The axis is not normalized: distance and radii all grow with its length, so the slack is
    // multiplied by that length too.
    float distance = std::abs(glm::dot(b.centre - a.centre, axis));
    // A small slack so touching faces count as overlapping.
    return distance > ProjectedRadius(a, axis) + ProjectedRadius(b, axis) + 1e-5f * std::sqrt(len2);
}
}  // namespace

OrientedBox OrientedBox::FromLocal(const glm::mat4& m, const glm::vec3& localCentre,
                                   const glm::vec3& localSize) {
    OrientedBox box;
    box.centre = glm::vec3(m * glm::vec4(localCentre, 1.0f));
    for (int i = 0; i < 3; ++i) {
        // Column i of the matrix is where the local unit axis lands, so a size of 2 under a scale
        // of 3 gives a half axis of length 3.
        box.halfAxes[i] = glm::vec3(m[i]) * (localSize[i] * 0.5f);
    }
    return box;
}

glm::vec3 OrientedBox::AabbHalfExtents() const {
    // Half axes (1, 1, 0), (-1, 1, 0) and (0, 0, 1) give (2, 2, 1): absolute values keep opposite
    // signs from cancelling.
    return glm::abs(halfAxes[0]) + glm::abs(halfAxes[1]) + glm::abs(halfAxes[2]);
}

float OrientedBox::Raycast(const Ray& ray) const {
    // In the box's own frame the box is the unit cube [-1, 1]^3; an affine map keeps the ray
    // parameter, so the slab test there gives the world distance along the ray.
    glm::mat3 axes(halfAxes[0], halfAxes[1], halfAxes[2]);
    if (std::abs(glm::determinant(axes)) < 1e-12f) {
        return -1.0f;  // a flat box cannot be hit
    }
    glm::mat3 inv = glm::inverse(axes);
    glm::vec3 o = inv * (ray.origin - centre);
    glm::vec3 d = inv * ray.direction;
    // Starting at 0 makes an origin inside the box return 0 and a box wholly behind the ray a
    // miss.
    float tMin = 0.0f;
    float tMax = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it misses if it starts outside them,
        // otherwise they set no limit, and the division below is avoided.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -1.0f || o[i] > 1.0f) {
                return -1.0f;
            }
            continue;
        }
        float t1 = (-1.0f - o[i]) / d[i];
        float t2 = (1.0f - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return -1.0f;
        }
    }
    // Turns the parameter into world units: with direction (0, 0, 2) and a box from z = 4 to 6, a
    // ray from z = 0 enters at 2 and returns 4.
    return tMin * glm::length(ray.direction);
}

bool OrientedBox::BoundsApart(const glm::vec3& centreA, const glm::vec3& halfA,
                              const glm::vec3& centreB, const glm::vec3& halfB) {
    glm::vec3 gap = glm::abs(centreB - centreA) - (halfA + halfB);
    return gap.x > 1e-5f || gap.y > 1e-5f || gap.z > 1e-5f;
}

bool OrientedBox::Overlaps(const OrientedBox& other) const {
    // Cheap rejection on the world-aligned bounds first.
    if (BoundsApart(centre, AabbHalfExtents(), other.centre, other.AabbHalfExtents())) {
        return false;
    }
    return OverlapsWithinBounds(other);
}

bool OrientedBox::OverlapsWithinBounds(const OrientedBox& other) const {
    const OrientedBox* boxes[2] = {this, &other};
    for (const OrientedBox* box : boxes) {
        for (int i = 0; i < 3; ++i) {
            // A face normal is the cross product of the two edges spanning the face, as the third
            // edge is not perpendicular to it in a sheared box.
            glm::vec3 normal = glm::cross(box->halfAxes[(i + 1) % 3], box->halfAxes[(i + 2) % 3]);
            if (SeparatedOn(*this, other, normal)) {
                return false;
            }
        }
    }
    // Boxes can also pass edge to edge with no face normal between them, so the nine edge pairs
    // are tried too.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (SeparatedOn(*this, other, glm::cross(halfAxes[i], other.halfAxes[j]))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace eng

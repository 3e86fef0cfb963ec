#include "engine/physics/Physics.hpp"

#include "engine/physics/Collider.hpp"

#include <glm/geometric.hpp>

#include <vector>

namespace eng {

bool Physics::Raycast(const Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance) {
    std::vector<Collider*> colliders;
    Collider::AllEnabled(engine, colliders);
    hit = RaycastHit{};
    float best = maxDistance;
    for (Collider* c : colliders) {
        float d = c->Raycast(ray);
        // Ties keep the earlier collider so the answer does not depend on float noise order.
        if (d >= 0.0f && d < best) {
            best = d;
            hit.collider = c;
        }
    }
    if (!hit.collider) {
        return false;
    }
    hit.distance = best;
    float len = glm::length(ray.direction);
    hit.point = ray.origin + (len > 0.0f ? ray.direction / len : ray.direction) * best;
    return true;
}

}  // namespace eng

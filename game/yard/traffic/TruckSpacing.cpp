/*
 * Holds back the drawn body of an ambient truck while another truck stands in its way. Each frame
 * LateUpdate gathers new trucks and then goes through them in list order, letting a truck's lag
 * shrink and growing it again in steps for as long as Blocked finds something ahead. Blocked
 * compares footprints at the points Shown gives, so a truck earlier in the list counts with this
 * frame's lag and a later one with the last frame's.
 */
#include "game/yard/traffic/TruckSpacing.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/traffic/AmbientTrucks.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

glm::vec2 Ground(glm::vec3 p) {
    return {p.x, p.z};
}

glm::vec2 Heading(const eng::Transform& t) {
    const glm::vec3 f = t.Forward();
    const glm::vec2 g{f.x, f.z};
    const float n = glm::length(g);
    // A forward pointing almost straight up or down has no direction on the ground; +z stands in,
    // which avoids dividing by nearly zero.
    return n > 1e-4f ? g / n : glm::vec2{0.0f, 1.0f};
}

// Half the footprint's extent along an axis.
float Reach(glm::vec2 forward, glm::vec2 axis) {
    const glm::vec2 side{forward.y, -forward.x};
    // Along its own heading a truck reaches 2.75, across it 0.87; at an angle both parts add up.
    return std::abs(glm::dot(forward, axis)) * TruckSpacing::kHalfSize.y +
           std::abs(glm::dot(side, axis)) * TruckSpacing::kHalfSize.x;
}

// How far the held truck steps back in one try, and the most it is ever held.
constexpr float kStep = 0.25f;
constexpr float kLongestHold = 30.0f;

}  // namespace

bool TruckSpacing::Overlap(glm::vec2 a, glm::vec2 aForward, glm::vec2 b, glm::vec2 bForward) {
    // Two rectangles are apart exactly when a gap shows along one of their side directions, so
    // these four axes decide it. Neighbours in parallel lanes 1.8 apart reach 0.87 + 0.87 = 1.74
    // across, so they pass.
    const glm::vec2 axes[] = {
        aForward, {aForward.y, -aForward.x}, bForward, {bForward.y, -bForward.x}};
    for (glm::vec2 axis : axes) {
        const float apart = std::abs(glm::dot(b - a, axis));
        if (apart >= Reach(aForward, axis) + Reach(bForward, axis)) {
            return false;
        }
    }
    return true;
}

float TruckSpacing::Lag(const eng::Transform& route) const {
    for (const Driver& d : drivers) {
        if (d.route == &route) {
            return d.lag;
        }
    }
    return 0.0f;
}

void TruckSpacing::Gather() {
    for (AmbientTrucks* loop : loops) {
        for (int n = 1; n <= 4; ++n) {
            eng::GameObject* truck = loop ? loop->Truck(n) : nullptr;
            eng::Transform* body = truck ? truck->transform.Find("Body") : nullptr;
            // Gather runs each presented frame, so a truck already listed is skipped and keeps its
            // lag and its place in the order.
            if (!body || std::any_of(drivers.begin(), drivers.end(), [&](const Driver& d) {
                    return d.route == &truck->transform;
                })) {
                continue;
            }
            drivers.push_back({&truck->transform, body});
        }
    }
}

glm::vec2 TruckSpacing::Shown(const Driver& d) const {
    return Ground(d.route->Position()) - Heading(*d.route) * d.lag;
}

bool TruckSpacing::Blocked(size_t self, glm::vec2 at, glm::vec2 forward) const {
    const auto ahead = [&](glm::vec2 other, glm::vec2 otherForward) {
        return glm::dot(other - at, forward) > 0.0f && Overlap(at, forward, other, otherForward);
    };
    for (const eng::Transform* t : fixed) {
        if (t && t->gameObject->ActiveInHierarchy() && ahead(Ground(t->Position()), Heading(*t))) {
            return true;
        }
    }
    for (size_t j = 0; j < drivers.size(); ++j) {
        const Driver& o = drivers[j];
        if (j == self || !o.route->gameObject->ActiveInHierarchy()) {
            continue;
        }
        const glm::vec2 there = Shown(o);
        const glm::vec2 way = Heading(*o.route);
        if (!ahead(there, way)) {
            continue;
        }
        // Two trucks each in the other's way: the one listed first goes on.
        const bool mutual = glm::dot(at - there, way) > 0.0f && Overlap(there, way, at, forward);
        if (!mutual || j < self) {
            return true;
        }
    }
    return false;
}

void TruckSpacing::LateUpdate() {
    const eng::Engine& engine = GetEngine();
    if (!engine.presenting) {
        return;  // nothing is drawn: the bodies may ride their routes
    }
    Gather();
    const float dt = GetTime().deltaTime;
    for (size_t i = 0; i < drivers.size(); ++i) {
        Driver& d = drivers[i];
        const glm::vec3 at = d.route->Position();
        const float moved = glm::distance(at, d.last);
        // After a jump the road behind the truck is no longer the road it came by, so the old lag
        // is dropped.
        if (!d.seen || moved > kJump) {
            d.lag = 0.0f;
            d.travelled = 0.0f;
        } else {
            d.travelled += moved;
        }
        d.seen = true;
        d.last = at;
        // Catching up comes first and the loop below takes back what is still blocked. The cap at
        // the distance travelled keeps the body from standing behind the route's start.
        d.lag = std::min(std::max(0.0f, d.lag - kCatchUp * dt), d.travelled);
        const glm::vec2 forward = Heading(*d.route);
        // Stops at the limit even when the way is still taken: with 1.0 travelled, the lag ends at
        // 1.0 at most.
        while (d.lag + kStep <= std::min(d.travelled, kLongestHold) &&
               Blocked(i, Shown(d), forward)) {
            d.lag += kStep;
        }
        d.body->localPosition = {0.0f, 0.0f, -d.lag};
    }
}

}  // namespace qf

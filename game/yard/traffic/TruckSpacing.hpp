#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace eng {
class Transform;
}

namespace qf {

class AmbientTrucks;

// Keeps the yard's trucks from driving through each other, as a look: an ambient truck whose
// way ahead is taken waits behind the truck there and catches up once the way is clear. Only
// its body (the child named "Body") holds back; the route it is tweened along runs on
// untouched, so the traffic keeps its timing and the game is unchanged.
class TruckSpacing : public eng::Component {
public:
    // A truck's footprint, half its width and half its length, with the gap kept around it
    // (barely any sideways: the yard's opposite lanes lie 1.8 apart).
    static constexpr glm::vec2 kHalfSize{0.85f + 0.02f, 2.15f + 0.6f};
    // How fast a held truck closes on its route again, in units a second.
    static constexpr float kCatchUp = 5.0f;
    // A route moving further than this in a frame has jumped back to its start.
    static constexpr float kJump = 4.0f;

    // The trucks that wait their turn (their routes' objects, each with a "Body" child).
    std::vector<AmbientTrucks*> loops;
    // Trucks that never wait: the zones' delivery trucks, whose timing is the game's.
    std::vector<const eng::Transform*> fixed;

    // Whether two footprints, at these ground points and facing these ways, overlap.
    static bool Overlap(glm::vec2 a, glm::vec2 aForward, glm::vec2 b, glm::vec2 bForward);
    // How far behind its route the truck's body is held, by its route's object (0 if unknown).
    float Lag(const eng::Transform& route) const;

    void LateUpdate() override;

private:
    struct Driver {
        eng::Transform* route = nullptr;
        eng::Transform* body = nullptr;
        glm::vec3 last{0.0f};
        float lag = 0.0f;
        float travelled = 0.0f;
        bool seen = false;
    };
    // Picks up the loops' trucks (made when their loops start).
    void Gather();
    // The body's ground point and heading at its current lag.
    glm::vec2 Shown(const Driver& d) const;
    // Whether the truck at `at`, facing `forward`, runs into another truck ahead of it.
    bool Blocked(size_t self, glm::vec2 at, glm::vec2 forward) const;

    std::vector<Driver> drivers;
};

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace eng {
class Transform;
}

namespace qf {

// The launch's fountain of coins: solid gold discs thrown up over the hull, tumbling as they
// fly so that each face catches the light and goes dark again, thrown anew while the fountain
// is on. Looks only: the scatter comes from a fixed hash, never from the game's random numbers.
class CoinFountain : public eng::Component {
public:
    // The coins (children of the fountain), each showing the coin mesh.
    std::vector<eng::Transform*> coins;
    // Where coins leave from: a disc of this radius round the fountain's point.
    float radius = 3.0f;
    float speedMin = 6.0f;
    float speedMax = 10.0f;
    float spreadDegrees = 50.0f;
    float gravity = 14.0f;
    // How far under the fountain's point a coin falls before it is thrown again (the ground).
    float drop = 6.0f;
    // The coins leave in a stream, not all at once: one every this many seconds.
    static constexpr float kStagger = 0.05f;

    void OnEnable() override;
    void Update() override;

private:
    struct Flight {
        glm::vec3 velocity{0.0f};
        glm::vec3 axis{1.0f, 0.0f, 0.0f};
        float spin = 0.0f;  // degrees per second
        float wait = 0.0f;  // before its first throw
        float angle = 0.0f;
        bool out = false;
    };
    void Throw(size_t i);
    // A number in [0, 1) from the throw's count: the same fountain every time.
    float Hash(uint32_t salt);

    std::vector<Flight> flights;
    uint32_t throws = 0;
};

}  // namespace qf

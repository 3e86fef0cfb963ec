/*
 * Keeps a set of coins flying up and falling back in a loop. OnEnable hides them and gives each a
 * longer wait than the one before; Update counts the waits down, launches each coin through Throw,
 * then moves and spins it until it drops low enough to be thrown again.
 */
#include "game/yard/CoinFountain.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace qf {

float CoinFountain::Hash(uint32_t salt) {
    uint32_t h = (throws * 2654435761u) ^ (salt * 40503u + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The remainder runs from 0 to 9999, so the result stays below 1.
    return static_cast<float>(h % 10000u) / 10000.0f;
}

void CoinFountain::Throw(size_t i) {
    Flight& f = flights[i];
    ++throws;
    const float around = Hash(1) * 6.2831853f;
    // The square root spreads the starts evenly over the disc's area: a hash of 0.25 gives half
    // the radius, 1.5 of 3.
    const float out = std::sqrt(Hash(2)) * radius;
    coins[i]->localPosition = {std::cos(around) * out, 0.0f, std::sin(around) * out};
    const float tilt = glm::radians(spreadDegrees) * Hash(3);
    const float heading = Hash(4) * 6.2831853f;
    const float speed = speedMin + (speedMax - speedMin) * Hash(5);
    f.velocity = speed * glm::vec3{std::sin(tilt) * std::cos(heading), std::cos(tilt),
                                   std::sin(tilt) * std::sin(heading)};
    // Three hashes of 0.5 would give a zero vector, which has no direction to normalize; the small
    // offset supplies one.
    f.axis = glm::normalize(glm::vec3{Hash(6) - 0.5f, 0.3f * (Hash(7) - 0.5f), Hash(8) - 0.5f} +
                            glm::vec3{0.001f, 0.0f, 0.0f});
    f.spin = 360.0f + 540.0f * Hash(9);
    f.angle = 360.0f * Hash(10);
}

void CoinFountain::OnEnable() {
    flights.assign(coins.size(), Flight{});
    for (size_t i = 0; i < coins.size(); ++i) {
        flights[i].wait = kStagger * static_cast<float>(i);
        coins[i]->gameObject->SetActive(false);
    }
}

void CoinFountain::Update() {
    const float dt = GetTime().deltaTime;
    for (size_t i = 0; i < coins.size() && i < flights.size(); ++i) {
        Flight& f = flights[i];
        eng::Transform& coin = *coins[i];
        if (!f.out) {
            f.wait -= dt;
            if (f.wait > 0.0f) {
                continue;
            }
            f.out = true;
            coin.gameObject->SetActive(true);
            Throw(i);
        }
        f.velocity.y -= gravity * dt;
        coin.localPosition += f.velocity * dt;
        f.angle += f.spin * dt;
        coin.localRotation = glm::angleAxis(glm::radians(f.angle), f.axis);
        if (coin.localPosition.y < -drop) {
            Throw(i);
        }
    }
}

}  // namespace qf

#pragma once
#include "content/yard/YardLayout.hpp"

namespace eng {
class Engine;
class Transform;
}  // namespace eng

namespace qf {

// Puts what the yard gains as it grows in its place, hidden until reached: each zone's stages
// by its earning level, the quay's by the player's level (a YardGrowth on each holder).
class GrowthBuilder {
public:
    // A zone's stages, by the earning level each needs.
    static constexpr int kZoneLevels[] = {5, 15, 28, 40, 52, 65};
    // The quay's stages, by the player's level.
    static constexpr int kYardLevels[] = {10, 25, 45};

    static void Build(eng::Engine& engine, eng::Transform* root, const YardLayout& layout);
};

}  // namespace qf

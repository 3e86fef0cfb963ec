/*
 * Supplies RGBA constants, with components from 0 to 1 and alpha fixed at 1, that model code
 * passes to mesh builders and uses as default arguments. Being constexpr, they hold no state and
 * need no set-up, so code may read them during static initialisation.
 */
#pragma once
#include <glm/vec4.hpp>

namespace qf {

// The bright colours of the yard's procedural models.
struct ModelColors {
    static constexpr glm::vec4 kWater{0.16f, 0.56f, 0.92f, 1.0f};
    // The water mesh blends from kWater towards this by at most 0.75, so no facet reaches the full
    // light shade.
    static constexpr glm::vec4 kWaterLight{0.30f, 0.68f, 0.97f, 1.0f};
    static constexpr glm::vec4 kSand{0.96f, 0.84f, 0.58f, 1.0f};
    static constexpr glm::vec4 kConcrete{0.74f, 0.72f, 0.68f, 1.0f};
    static constexpr glm::vec4 kHullRed{0.86f, 0.16f, 0.14f, 1.0f};
    static constexpr glm::vec4 kHullWhite{0.97f, 0.97f, 0.95f, 1.0f};
    static constexpr glm::vec4 kDeck{0.78f, 0.58f, 0.36f, 1.0f};
    static constexpr glm::vec4 kCraneOrange{1.0f, 0.56f, 0.10f, 1.0f};
    static constexpr glm::vec4 kHardHat{1.0f, 0.84f, 0.08f, 1.0f};
    static constexpr glm::vec4 kSkin{0.98f, 0.78f, 0.62f, 1.0f};
    static constexpr glm::vec4 kOveralls{0.20f, 0.40f, 0.80f, 1.0f};
    static constexpr glm::vec4 kTrousers{0.16f, 0.22f, 0.40f, 1.0f};
    static constexpr glm::vec4 kBoots{0.22f, 0.18f, 0.16f, 1.0f};
    static constexpr glm::vec4 kSteel{0.42f, 0.45f, 0.50f, 1.0f};
    static constexpr glm::vec4 kDark{0.16f, 0.17f, 0.20f, 1.0f};
    static constexpr glm::vec4 kGlass{0.55f, 0.82f, 0.96f, 1.0f};
    static constexpr glm::vec4 kRoofBlue{0.22f, 0.46f, 0.78f, 1.0f};
    static constexpr glm::vec4 kWall{0.95f, 0.93f, 0.88f, 1.0f};
};

}  // namespace qf

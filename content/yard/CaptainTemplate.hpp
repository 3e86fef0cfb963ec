#pragma once
#include "engine/scene/Prefab.hpp"

#include <glm/vec4.hpp>

#include <array>

namespace qf {

// The captain figure of a slot: a captain in a peaked cap whose coat colour tells the boost
// (one look per boost type), standing on a little podium, and the vacant look, an empty chair
// beside a bobbing "hire" sign. Its animator has "idle" and "work".
class CaptainTemplate {
public:
    // Coat colours by boost type: 0 speed, 1 income.
    static constexpr std::array<glm::vec4, 2> kCoatColors{glm::vec4{0.93f, 0.40f, 0.12f, 1.0f},
                                                          glm::vec4{0.14f, 0.64f, 0.34f, 1.0f}};
    static constexpr float kScale = 1.6f;

    static eng::Prefab Make();
};

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>

namespace qf {

// A popup panel that slides in from (0, 1000, 0) below its place, linearly, each time it is
// shown.
class PopupSlide : public eng::Component {
public:
    static constexpr float kDistance = 1000.0f;
    float seconds = 0.3f;

    void Awake() override;
    void OnEnable() override;

private:
    glm::vec2 rest{0.0f};
};

}  // namespace qf

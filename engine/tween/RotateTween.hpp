#pragma once
#include "engine/tween/ValueTween.hpp"

#include <glm/vec3.hpp>

namespace eng {

// A turn to euler angles (degrees) that takes the short way round on every axis.
class RotateTween : public ValueTween<glm::vec3> {
public:
    using ValueTween<glm::vec3>::ValueTween;

protected:
    void Begin() override;
};

}  // namespace eng

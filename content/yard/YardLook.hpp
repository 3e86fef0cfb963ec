#pragma once
#include <glm/vec3.hpp>

namespace eng {
class GameObject;
}

namespace qf {

// The yard's low-poly looks: gives an object a flat-shaded solid centred on its position.
class YardLook {
public:
    static void Box(eng::GameObject* object, glm::vec3 size, glm::vec3 color);
    // A stair ramp rising towards +z.
    static void Ramp(eng::GameObject* object, glm::vec3 size, glm::vec3 color);
};

}  // namespace qf

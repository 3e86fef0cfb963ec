#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"

#include <glm/vec3.hpp>

#include <functional>
#include <string>

namespace eng {
class GameObject;
class Text;
}  // namespace eng

namespace qf {

// A HUD plate standing over a point of the yard: the name of a building or the price on a
// padlock, drawn under the HUD's own panels. It shows only while its target is active in the
// yard and on the screen, and follows the camera's pans and zooms.
class WorldLabel : public eng::Component {
public:
    // What the plate stands over; when unset, findTarget is asked each frame until it answers
    // (the crew's figures are made when the yard starts, after the HUD).
    eng::WeakRef<eng::GameObject> target;
    std::function<eng::GameObject*()> findTarget;
    // World units above the target's origin.
    glm::vec3 offset{0.0f};
    // The plate (a child of this object) and its label.
    eng::GameObject* plate = nullptr;
    eng::Text* text = nullptr;
    // Refreshes the label each frame when set (a price that follows the economy).
    std::function<std::string()> textSource;

    void LateUpdate() override;
};

}  // namespace qf

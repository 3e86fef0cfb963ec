#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class GameObject;
class RectTransform;
}  // namespace eng

namespace qf {

// Shows a plate only while a watched rectangle stands wholly on the screen: a caption beside a
// button that slides in and out stays hidden while the button is parked past the edge.
class ShowWhileOnScreen : public eng::Component {
public:
    eng::RectTransform* watched = nullptr;
    eng::GameObject* plate = nullptr;

    void LateUpdate() override;
};

}  // namespace qf

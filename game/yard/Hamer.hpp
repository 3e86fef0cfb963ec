#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Prefab.hpp"

namespace eng {
class GameObject;
}

namespace qf {

// A hammer that throws a spark effect from its striking point at every strike of its animation.
class Hamer : public eng::Component {
public:
    eng::Prefab exportFX;
    eng::GameObject* point = nullptr;
    float timeDestroy = 1.0f;

    // The hammering animation's strike.
    void ShowFX();
    // A spark effect near the striking point, removed after timeDestroy seconds.
    void SwarmEffect();
};

}  // namespace qf

#pragma once
#include "engine/scene/Component.hpp"

namespace eng {
class Animator;
}

namespace qf {

// The tester standing at the test place during one test, checking the ship.
class TesterController : public eng::Component {
public:
    // State "check".
    eng::Animator* anim = nullptr;

    void Start() override;
};

}  // namespace qf

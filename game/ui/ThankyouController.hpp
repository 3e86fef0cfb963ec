#pragma once
#include "engine/routine/Routine.hpp"
#include "engine/scene/Component.hpp"

namespace qf {

// The closing screen: shows the interstitial advertisement, if one is loaded, and closes the
// game 5 s after it started, whatever the advertisement does.
class ThankyouController : public eng::Component {
public:
    static constexpr float kQuitSeconds = 5.0f;

    void Start() override;
    eng::Routine QuitGame(float seconds);
};

}  // namespace qf

#pragma once
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/Component.hpp"

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {
class Engine;
}

namespace qf {

// Frames a chosen moment for a screenshot (--look-at, --tap): holds the yard camera on a ground
// point and taps the middle of the screen at given game seconds, as a finger would.
class ShotFraming : public eng::Component {
public:
    // Adds the framing to the yard when the run asks for any; null otherwise.
    static ShotFraming* Attach(eng::Engine& engine, const eng::AppOptions& options);

    std::optional<eng::AppOptions::View> view;
    // Game seconds (since the start) of the taps still to come, in order.
    std::vector<double> tapSeconds;

    void LateUpdate() override;

private:
    void HoldView();
    size_t nextTap = 0;
    bool fingerDown = false;
};

}  // namespace qf

#pragma once
#include "engine/platform/AppOptions.hpp"
#include "engine/scene/Component.hpp"

#include <glm/vec2.hpp>

#include <cstddef>
#include <optional>
#include <vector>

namespace eng {
class Engine;
}

namespace qf {

// Frames a chosen moment for a screenshot (--look-at, --tap, --drag, --back): holds the yard
// camera on a ground point, and at given game seconds taps, drags and presses the back key as a
// finger and the platform would.
class ShotFraming : public eng::Component {
public:
    // Frames a drag takes from its press to its release.
    static constexpr int kDragFrames = 20;

    // Adds the framing to the yard when the run asks for any; null otherwise.
    static ShotFraming* Attach(eng::Engine& engine, const eng::AppOptions& options);

    std::optional<eng::AppOptions::View> view;
    // The gestures still to come, in the order of their seconds.
    std::vector<eng::AppOptions::Gesture> gestures;

    void LateUpdate() override;

private:
    void HoldView();
    // Feeds the next input of the gesture under way; false once it is done.
    bool Continue();
    // A gesture's point in the input's pixels, from the bottom left.
    glm::vec2 Point(float x, float y, bool atPoint) const;

    size_t next = 0;
    // The gesture under way and the frames it has fed.
    const eng::AppOptions::Gesture* current = nullptr;
    int step = 0;
};

}  // namespace qf

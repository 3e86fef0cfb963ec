#pragma once
#include "content/yard/YardLayout.hpp"
#include "content/yard/YardObjects.hpp"

#include <glm/vec2.hpp>

#include <array>
#include <vector>

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace qf {

class CameraHandler;

// The yard camera's pan and zoom: the handler on the camera with its bounds, and the views the
// first-run lesson moves to.
class YardCamera {
public:
    // The pinch range: the resting view is the widest.
    static constexpr float kMaxZoom = 16.0f;
    static constexpr float kMinZoom = 7.0f;
    // How far the scenery reaches past the yard's bounds on every side: the widest view at the
    // bounds' edge shows nothing beyond it.
    static constexpr float kSceneryMargin = 60.0f;
    // The test berth's water either side of the test place (its jetties stand 4 out) and how
    // far it reaches out past it (to the buoys at the jetties' ends).
    static constexpr float kBerthHalfWidth = 4.6f;
    static constexpr float kBerthReach = 7.6f;
    // The channel's line along the berth's row, its ends short of the outer gates' edges: the
    // view's middle on it keeps a gate or the berth in sight.
    static constexpr float kChannelHalfWidth = 0.5f;
    static constexpr float kChannelInset = 3.5f;

    // What may be seen, in the camera frame's x and y: the box around the yard's bounds.
    struct Bounds {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };
    // Land behind the quay and open water before it, out to the margin past the bounds.
    static void AddSurroundings(YardLayout& layout);
    static Bounds ViewBounds(const YardLayout& layout, const eng::GameObject& cameraFrame);
    // Where the middle of the view may go, on the ground: the land within the bounds, the
    // water of the launch gates and the test berth out to the jetties' ends.
    static std::vector<GroundRect> FocusGround(const YardLayout& layout);

    // Puts the handler on the yard's camera with the layout's bounds.
    static CameraHandler* Attach(eng::Engine& engine, const YardLayout& layout,
                                 const YardObjects& yard);

    // A marker in the camera frame from which the resting view shows a world point at a height
    // of the screen (0 bottom, 1 top), half way across.
    static eng::GameObject* ViewMarker(eng::Engine& engine, const YardObjects& yard,
                                       const char* name, const glm::vec3& subject,
                                       float screenHeight = 0.5f);
};

}  // namespace qf

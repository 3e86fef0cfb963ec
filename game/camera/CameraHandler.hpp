#pragma once
#include "engine/scene/Component.hpp"
#include "engine/scene/Object.hpp"
#include "game/camera/ViewFocus.hpp"

#include <glm/vec2.hpp>

#include <memory>

namespace eng {
class Camera;
class GameObject;
class Tween;
}  // namespace eng

namespace qf {

// Pans the yard camera's rig with one finger (the mouse on desktop) and zooms its camera with two
// fingers (the wheel on desktop), within the yard's bounds, ignoring input over the HUD.
//
// The rig sits under a frame turned like the camera, so the rig's local x and y are the
// screen's right and up: moving the rig by a world distance moves the picture by exactly that
// much, and the yard follows the finger at every zoom. The bounds are the edges of what may be
// seen, in that frame: the rig is kept where the whole view stays inside them.
class CameraHandler : public eng::Component {
public:
    // The yard's instance while its scene runs, else null.
    static CameraHandler* Instance() { return instance.Get(); }

    // --- scene settings ---
    // Holds the camera whose orthographic size is zoomed (the rig itself in our yards).
    eng::GameObject* cameraObject = nullptr;
    float MAX_ZOOM = 16.0f;
    float MIN_ZOOM = 7.0f;
    // What may be seen, as the rig's local x and y.
    float MIN_X = -20.0f;
    float MAX_X = 20.0f;
    float MIN_Y = -20.0f;
    float MAX_Y = 20.0f;
    float sensitivity = 0.1f;
    // Where the middle of the view may go within those bounds (none set: anywhere).
    ViewFocus viewFocus;
    // Wheel zoom per notch, as a share of the size.
    float wheelStep = 0.12f;

    // --- state ---
    glm::vec2 DragStartPosition{0.0f};
    glm::vec2 DragNewPosition{0.0f};
    glm::vec2 Finger0Position{0.0f};
    float DistanceBetweenFingers = 0.0f;
    // A pinch is under way: no pan until every finger has been lifted.
    bool isZooming = false;
    // How far the rig moves for a drag across a third of the screen's width: the world width of
    // that third at the current zoom, so the picture stays under the finger.
    float MaxDistance = 0.0f;
    float DistanceScale = 0.0f;
    float ScreenSwipeScale = 0.0f;
    float mouseLastPosX = 0.0f;
    float mouseLastPosY = 0.0f;
    bool isPress = false;
    // Touches that make a pan: one, which the desktop's mouse also is.
    int touchCount = 1;

    // Zooms in from a wider view, as the yard starts.
    void SetCamStartScene();
    bool IsMouseOverUI() const;
    // World position of a touch through the camera, in the rig's frame (screen right, up).
    glm::vec2 GetWorldPositionOfFinger(int FingerIndex) const;
    glm::vec2 GetWorldPosition() const;
    // The camera being zoomed, or null.
    eng::Camera* ZoomedCamera() const;
    // Puts the rig back where the whole view is inside the bounds and its middle on the focus.
    void ClampRig();
    // Seconds of the start zoom, and how much wider it starts.
    static constexpr float kStartZoomSeconds = 1.0f;
    static constexpr float kStartZoomExtra = 10.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Pan();
    void Pinch();
    void Wheel(float amount);
    // Sets the zoom keeping the ground under the screen point `about` where it is, as a pinch
    // between two fingers holds what lies between them.
    void ZoomAbout(eng::Camera& camera, float size, glm::vec2 about);
    // Recomputes the pan's scales for the current zoom and screen.
    void UpdateSwipeScale();
    // Half the view's width and height in world units (zero without a camera).
    glm::vec2 HalfView() const;
    glm::vec2 ToFrame(glm::vec2 screen) const;

    void YieldStartZoom();
    void StopStartZoom();

    static inline eng::WeakRef<CameraHandler> instance;
    std::shared_ptr<eng::Tween> startZoom;
    float startZoomSize = 0.0f;
};

}  // namespace qf

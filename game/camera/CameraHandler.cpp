/*
 * Turns touches and the wheel into moves of the rig and changes of its camera's orthographic size.
 * Update sends one touch to Pan, two to Pinch and the wheel to Wheel; the last two meet in
 * ZoomAbout, and both panning and zooming end in ClampRig. ClampRig reads the current size, so a
 * new size has to be set before it runs. The start zoom is a tween writing the same size, so it is
 * stopped as soon as the player zooms, or dropped once the size is not the one it last wrote.
 */
#include "game/camera/CameraHandler.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTree.hpp"
#include "engine/ui/UiTweens.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/LessonStep.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

bool Down(const eng::Touch& t) {
    return t.phase == eng::TouchPhase::Began;
}

// A canceled touch ends a pan just as a lifted one does.
bool Up(const eng::Touch& t) {
    return t.phase == eng::TouchPhase::Ended || t.phase == eng::TouchPhase::Canceled;
}

}  // namespace

void CameraHandler::Awake() {
    instance = eng::WeakRef<CameraHandler>(this);
}

void CameraHandler::OnDestroy() {
    // A newer handler may have registered itself already; only this object's own entry is cleared.
    if (instance.Get() == this) {
        instance = eng::WeakRef<CameraHandler>();
    }
}

void CameraHandler::Start() {
    instance = eng::WeakRef<CameraHandler>(this);
    UpdateSwipeScale();
    touchCount = 1;
    SetCamStartScene();
}

eng::Camera* CameraHandler::ZoomedCamera() const {
    eng::GameObject* holder = cameraObject ? cameraObject : gameObject;
    return holder->GetComponent<eng::Camera>();
}

void CameraHandler::SetCamStartScene() {
    eng::Camera* camera = ZoomedCamera();
    if (!camera) {
        return;
    }
    camera->orthographicSize = MAX_ZOOM + kStartZoomExtra;
    // Has to match the camera before the tween's first step, or YieldStartZoom would take the
    // difference for another writer and kill the zoom.
    startZoomSize = camera->orthographicSize;
    startZoom = GetEngine().tweens.To<float>([camera] { return camera->orthographicSize; },
                                             [this, camera](const float& v) {
                                                 camera->orthographicSize = v;
                                                 startZoomSize = v;
                                             },
                                             MAX_ZOOM, kStartZoomSeconds);
    startZoom->SetTarget(*camera);
    startZoom->SetEase(eng::Ease::Linear);
}

void CameraHandler::StopStartZoom() {
    if (startZoom) {
        startZoom->Kill();
        startZoom.reset();
    }
}

void CameraHandler::YieldStartZoom() {
    // Another view (a zone popup, a lesson) takes the camera over: the start zoom gives way.
    const eng::Camera* camera = ZoomedCamera();
    // The tween's setter stores each size it writes, so an exact float comparison is enough: a
    // different value can only come from someone else.
    if (startZoom &&
        (!startZoom->IsActive() || !camera || camera->orthographicSize != startZoomSize)) {
        startZoom->Kill();
        startZoom.reset();
    }
}

glm::vec2 CameraHandler::HalfView() const {
    const eng::Camera* camera = ZoomedCamera();
    if (!camera) {
        return glm::vec2(0.0f);
    }
    return {camera->orthographicSize * camera->Aspect(), camera->orthographicSize};
}

// The sensitivity cancels out in Pan, leaving 2 * size / height units to a pixel. On a 600 by 1000
// screen at size 10 the third is 200, MaxDistance 4, DistanceScale 40 and ScreenSwipeScale 5, so a
// 50 pixel drag moves the rig 50 / 5 * 0.1 = 1 unit. The sensitivity must not be zero, as it is
// divided by here.
void CameraHandler::UpdateSwipeScale() {
    const eng::Screen& screen = GetEngine().screen;
    const float third = static_cast<float>(std::max(screen.width, 3) / 3);
    const float height = static_cast<float>(std::max(screen.height, 1));
    const eng::Camera* camera = ZoomedCamera();
    const float size = camera ? camera->orthographicSize : MAX_ZOOM;
    MaxDistance = third * 2.0f * size / height;
    DistanceScale = MaxDistance / sensitivity;
    ScreenSwipeScale = third / DistanceScale;
}

bool CameraHandler::IsMouseOverUI() const {
    return eng::UiTree::IsPointerOverUI(GetEngine());
}

// The frame is turned like the camera, so the depth given to the camera only affects the local z,
// which is dropped. Without a camera the screen point comes back unchanged, in pixels.
glm::vec2 CameraHandler::ToFrame(glm::vec2 screen) const {
    const eng::Camera* camera = ZoomedCamera();
    if (!camera) {
        return screen;
    }
    const glm::vec3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 1.0f});
    const eng::Transform* frame = gameObject->transform.Parent();
    const glm::vec3 local = frame ? frame->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

glm::vec2 CameraHandler::GetWorldPositionOfFinger(int FingerIndex) const {
    const eng::Input& input = GetInput();
    // A missing finger gives the origin, which a caller can't tell from a real position there.
    if (FingerIndex < 0 || FingerIndex >= input.TouchCount()) {
        return glm::vec2(0.0f);
    }
    return ToFrame(input.GetTouch(FingerIndex).position);
}

glm::vec2 CameraHandler::GetWorldPosition() const {
    return ToFrame(GetInput().MousePosition());
}

void CameraHandler::Update() {
    YieldStartZoom();
    const eng::Input& input = GetInput();
    // Only here is isZooming cleared, so the finger left over from a pinch can't start dragging
    // the yard.
    if (input.TouchCount() == 0) {
        isZooming = false;
        isPress = false;
    }
    const DataManager* data = DataManager::Instance();
    if (data && data->state.numTutorialStep == LessonStep::ForemanLesson) {
        // Dropping the press means a drag held through the lesson does not resume after it; a new
        // touch has to begin.
        isPress = false;
        return;
    }
    // Handled ahead of the touch count test, since a wheel turns with no touch down; hence its own
    // HUD check.
    if (input.MouseScroll() != 0.0f && !IsMouseOverUI()) {
        Wheel(input.MouseScroll());
    }
    if (input.TouchCount() < touchCount) {
        return;
    }
    // Over the HUD nothing starts; a pan or pinch already under way goes on, so the picture
    // stays under a finger that crosses a button.
    if (!isPress && !isZooming && IsMouseOverUI()) {
        return;
    }
    if (input.TouchCount() == touchCount) {
        Pan();
    } else if (input.TouchCount() == 2) {
        // If the second finger lifts without having moved, the first still needs a new touch to
        // pan, so the picture does not jump by what it travelled meanwhile.
        isPress = false;
        Pinch();
    }
}

void CameraHandler::Pan() {
    if (isZooming) {
        return;
    }
    const eng::Touch& touch = GetInput().GetTouch(0);
    if (Down(touch)) {
        mouseLastPosX = touch.position.x;
        mouseLastPosY = touch.position.y;
        isPress = true;
        return;
    }
    if (!isPress) {
        return;
    }
    // The start zoom may have changed the size since the last move, and the scales depend on it.
    UpdateSwipeScale();
    const float px = touch.position.x;
    const float py = touch.position.y;
    glm::vec3& at = gameObject->transform.localPosition;
    // The rig goes against the finger, so the ground follows it.
    at.x += -(px - mouseLastPosX) / ScreenSwipeScale * sensitivity;
    at.y += -(py - mouseLastPosY) / ScreenSwipeScale * sensitivity;
    ClampRig();
    // Stored even when the clamp held the rig back, so a finger turning round at the edge moves
    // the picture at once.
    mouseLastPosX = px;
    mouseLastPosY = py;
    if (Up(touch)) {
        isPress = false;
    }
}

void CameraHandler::ClampRig() {
    // The view's edges stay inside the bounds; a view wider than them stays centred.
    const glm::vec2 half = HalfView();
    glm::vec3& at = gameObject->transform.localPosition;
    // With bounds of -20 to 20 and a half view of 8, the value stays within -12 to 12. A half view
    // of 24 gives lo = 4 and hi = -4, and the result is their middle, 0.
    auto clamp = [](float value, float lo, float hi) {
        if (lo > hi) {
            return (lo + hi) * 0.5f;
        }
        if (value >= hi) {
            return hi;
        }
        if (value <= lo) {
            return lo;
        }
        return value;
    };
    at.x = clamp(at.x, MIN_X + half.x, MAX_X - half.x);
    at.y = clamp(at.y, MIN_Y + half.y, MAX_Y - half.y);
    const glm::vec2 lo(MIN_X + half.x, MIN_Y + half.y);
    const glm::vec2 hi(MAX_X - half.x, MAX_Y - half.y);
    // The focus needs a rectangle with some room in it; when the view is wider than the bounds on
    // either axis, centring alone decides.
    if (!viewFocus.Empty() && lo.x <= hi.x && lo.y <= hi.y) {
        const glm::vec2 kept = viewFocus.Keep({at.x, at.y}, lo, hi);
        at.x = kept.x;
        at.y = kept.y;
    }
}

void CameraHandler::Pinch() {
    eng::Camera* camera = ZoomedCamera();
    const eng::Input& input = GetInput();
    if (input.GetTouch(1).phase == eng::TouchPhase::Began) {
        // A new pinch measures from its own fingers, not from the last pinch's.
        DistanceBetweenFingers =
            glm::distance(GetWorldPositionOfFinger(1), GetWorldPositionOfFinger(0));
    } else if (camera && input.GetTouch(1).phase == eng::TouchPhase::Moved) {
        isZooming = true;
        DragNewPosition = GetWorldPositionOfFinger(1);
        const glm::vec2 v = DragNewPosition - DragStartPosition;
        // Measured to where finger 0 was last frame, so this distance changes only by finger 1's
        // travel. It just picks the sign: the size changes by the full length of that travel,
        // whatever its direction. Moving 0.5 units farther away takes size 10 to 9.5.
        const float d = glm::distance(DragNewPosition, Finger0Position);
        const float step = glm::length(v);
        float size = camera->orthographicSize;
        size += d < DistanceBetweenFingers ? step : -step;
        StopStartZoom();
        ZoomAbout(*camera, size, (input.GetTouch(0).position + input.GetTouch(1).position) * 0.5f);
        DistanceBetweenFingers = d;
    }
    // Read again after the zoom, which changes the ground under both fingers; positions from
    // before it would show up as finger travel next frame.
    DragStartPosition = GetWorldPositionOfFinger(1);
    Finger0Position = GetWorldPositionOfFinger(0);
}

void CameraHandler::Wheel(float amount) {
    eng::Camera* camera = ZoomedCamera();
    if (!camera) {
        return;
    }
    // Away from the user zooms in, as a pinch opening does.
    StopStartZoom();
    // A notch of 1 takes size 10 to 8.8, a notch of -1 to 11.2. The clamp in ZoomAbout catches
    // what a large amount would overshoot.
    ZoomAbout(*camera, camera->orthographicSize * (1.0f - wheelStep * amount),
              GetInput().MousePosition());
}

void CameraHandler::ZoomAbout(eng::Camera& camera, float size, glm::vec2 about) {
    // The rig moves in ground units that match the screen's axes, 2 * size / height of them to
    // a pixel (the pan's rate): the ground under `about` stays when the rig moves by its offset
    // from the middle times the change of that rate.
    const eng::Screen& screen = GetEngine().screen;
    const float height = static_cast<float>(std::max(screen.height, 1));
    const glm::vec2 middle(static_cast<float>(screen.width) * 0.5f, height * 0.5f);
    const float before = camera.orthographicSize;
    // A size still above MAX_ZOOM, as when the start zoom is cut short, drops into range at once.
    camera.orthographicSize = std::clamp(size, MIN_ZOOM, MAX_ZOOM);
    // Uses the clamped size, so zooming on at a limit shifts nothing. With a height of 1000, going
    // from 10 to 8 about a point 250 pixels right of the middle gives 250 * 2 * 2 / 1000 = 1 unit
    // to the right.
    const glm::vec2 shift = (about - middle) * (2.0f * (before - camera.orthographicSize) / height);
    gameObject->transform.localPosition.x += shift.x;
    gameObject->transform.localPosition.y += shift.y;
    // Near the bounds this may take back part of the shift, and the ground under the point then
    // slides.
    ClampRig();
}

}  // namespace qf

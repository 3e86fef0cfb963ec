/*
 * Plays a scripted screenshot run from inside the frame loop. Attach copies the wanted view and
 * gestures from the options, and each LateUpdate re-centres the camera rig, then feeds at most one
 * step of one gesture to the input. Gestures never overlap: Continue plays the current one until
 * it returns false, and only then is the next considered. `current` points into `gestures`, so
 * that vector must not change once playing has begun.
 */
#include "content/yard/ShotFraming.hpp"

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"

#include <glm/common.hpp>

#include <algorithm>

namespace qf {

ShotFraming* ShotFraming::Attach(eng::Engine& engine, const eng::AppOptions& options) {
    if (!options.lookAt && options.gestures.empty()) {
        return nullptr;
    }
    auto* framing = engine.CreateGameObject("ShotFraming")->AddComponent<ShotFraming>();
    framing->view = options.lookAt;
    framing->gestures = options.gestures;
    // LateUpdate only moves forward through the list, so it must be in time order; the stable sort
    // keeps gestures with equal seconds in the order given.
    std::stable_sort(framing->gestures.begin(), framing->gestures.end(),
                     [](const eng::AppOptions::Gesture& a, const eng::AppOptions::Gesture& b) {
                         return a.seconds < b.seconds;
                     });
    return framing;
}

void ShotFraming::HoldView() {
    CameraHandler* handler = CameraHandler::Instance();
    if (!view || !handler) {
        return;
    }
    eng::Transform& rig = handler->gameObject->transform;
    if (eng::Camera* camera = handler->ZoomedCamera()) {
        camera->orthographicSize = view->size > 0.0f ? view->size : handler->MAX_ZOOM;
    }
    // The rig's frame is turned like the camera: the point's x and y in it centre the view.
    const eng::Transform* frame = rig.Parent();
    const glm::vec3 point{view->x, 0.0f, view->z};
    const glm::vec3 local = frame ? frame->InverseTransformPoint(point) : point;
    // Only x and y move; the rig keeps its z, its depth within the frame.
    rig.localPosition.x = local.x;
    rig.localPosition.y = local.y;
    handler->ClampRig();
}

glm::vec2 ShotFraming::Point(float x, float y, bool atPoint) const {
    const eng::Engine& engine = GetEngine();
    const glm::vec2 screen{static_cast<float>(engine.screen.width),
                           static_cast<float>(engine.screen.height)};
    // The given y counts down from the top: on a screen 800 high, 100 becomes 700. Without a
    // point, x and y are ignored.
    return atPoint ? glm::vec2{x, screen.y - y} : screen * 0.5f;
}

bool ShotFraming::Continue() {
    using Kind = eng::AppOptions::Gesture::Kind;
    eng::Input& input = GetEngine().input;
    const eng::AppOptions::Gesture& g = *current;
    const int s = step++;
    if (g.kind == Kind::Back) {
        input.KeyEvent(eng::Key::Back, s == 0);
        return s == 0;
    }
    const glm::vec2 from = Point(g.x, g.y, g.atPoint);
    const glm::vec2 to = g.kind == Kind::Drag ? Point(g.toX, g.toY, true) : from;
    // A drag takes 22 calls: press at 0, moves at 1 to 20, release at 21. A tap has no moves and
    // releases at 1.
    const int moves = g.kind == Kind::Drag ? kDragFrames : 0;
    // A press, the moves of a drag one a frame, then the release: as the platform feeds a
    // finger and the mouse that copies it.
    if (s == 0) {
        input.MouseMove(from);
        input.FingerDown(0, from);
        input.MouseButton(0, true);
        return true;
    }
    if (s <= moves) {
        const glm::vec2 at = glm::mix(from, to, static_cast<float>(s) / static_cast<float>(moves));
        input.FingerMove(0, at);
        input.MouseMove(at);
        return true;
    }
    input.FingerUp(0, to);
    input.MouseButton(0, false);
    return false;
}

void ShotFraming::LateUpdate() {
    // After the camera's own update, so the held view is the one drawn.
    HoldView();
    if (current) {
        if (!Continue()) {
            current = nullptr;
        }
        return;
    }
    // A gesture that falls due while another plays starts late instead of being dropped.
    if (next < gestures.size() && GetTime().unscaledTime >= gestures[next].seconds) {
        current = &gestures[next++];
        step = 0;
        Continue();
    }
}

}  // namespace qf

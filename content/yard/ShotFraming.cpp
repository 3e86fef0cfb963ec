#include "content/yard/ShotFraming.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"

#include <algorithm>

namespace qf {

ShotFraming* ShotFraming::Attach(eng::Engine& engine, const eng::AppOptions& options) {
    if (!options.lookAt && options.tapSeconds.empty()) {
        return nullptr;
    }
    auto* framing = engine.CreateGameObject("ShotFraming")->AddComponent<ShotFraming>();
    framing->view = options.lookAt;
    framing->tapSeconds = options.tapSeconds;
    std::sort(framing->tapSeconds.begin(), framing->tapSeconds.end());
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
    rig.localPosition.x = local.x;
    rig.localPosition.y = local.y;
    handler->ClampRig();
}

void ShotFraming::LateUpdate() {
    // After the camera's own update, so the held view is the one drawn.
    HoldView();
    eng::Engine& engine = GetEngine();
    const glm::vec2 middle{static_cast<float>(engine.screen.width) * 0.5f,
                           static_cast<float>(engine.screen.height) * 0.5f};
    // A tap is a press lifted at the next frame, fed as the platform feeds a finger and the
    // mouse that copies it.
    if (fingerDown) {
        engine.input.FingerUp(0, middle);
        engine.input.MouseButton(0, false);
        fingerDown = false;
        return;
    }
    if (nextTap < tapSeconds.size() && GetTime().unscaledTime >= tapSeconds[nextTap]) {
        ++nextTap;
        engine.input.MouseMove(middle);
        engine.input.FingerDown(0, middle);
        engine.input.MouseButton(0, true);
        fingerDown = true;
    }
}

}  // namespace qf

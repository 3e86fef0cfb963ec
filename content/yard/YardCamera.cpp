/*
 * Sets the limits of what the yard camera shows and where it may go. Attach puts the pan and zoom
 * components on the camera, taking the outer box from ViewBounds and the patches for the view's
 * middle from FocusGround, both turned into the x and y of the camera's parent frame.
 * AddSurroundings alone changes the layout. Attach and ViewMarker work in that parent frame, so
 * they return null when the camera or its parent is missing.
 */
#include "content/yard/YardCamera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/camera/MomentCamera.hpp"
#include "game/camera/SlowLight.hpp"
#include "game/core/StartOrder.hpp"

#include <glm/common.hpp>

#include <algorithm>

namespace qf {

void YardCamera::AddSurroundings(YardLayout& layout) {
    const glm::vec3 lo = layout.cameraBoundsMin - glm::vec3(kSceneryMargin);
    const glm::vec3 hi = layout.cameraBoundsMax + glm::vec3(kSceneryMargin);
    float shore = hi.z;
    // The shore is the smallest minZ of the water, 8 on map 0. With no water it stays at hi.z, so
    // land fills the whole area.
    for (const GroundRect& water : layout.water) {
        shore = std::min(shore, water.minZ);
    }
    const glm::vec3 land = layout.palette.saleGround * 0.85f;
    // Goes in at the front because ground is drawn in list order: the quay and roads must come
    // later to lie over it.
    layout.ground.insert(layout.ground.begin(), GroundRect{lo.x, lo.z, hi.x, shore, land});
    layout.water.insert(layout.water.begin(),
                        GroundRect{lo.x, shore, hi.x, hi.z, layout.palette.waterDeep});
}

YardCamera::Bounds YardCamera::ViewBounds(const YardLayout& layout,
                                          const eng::GameObject& cameraFrame) {
    const glm::vec3 lo = layout.cameraBoundsMin;
    const glm::vec3 hi = layout.cameraBoundsMax;
    const glm::vec3 corners[4] = {
        {lo.x, 0.0f, lo.z}, {hi.x, 0.0f, lo.z}, {lo.x, 0.0f, hi.z}, {hi.x, 0.0f, hi.z}};
    // Starts inside out, so the first corner replaces both ends. The frame is turned against the
    // world axes, so all four corners are needed to find the extremes.
    Bounds b{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const glm::vec3& corner : corners) {
        const glm::vec3 local = cameraFrame.transform.InverseTransformPoint(corner);
        b.min = glm::min(b.min, glm::vec2(local.x, local.y));
        b.max = glm::max(b.max, glm::vec2(local.x, local.y));
    }
    return b;
}

std::vector<GroundRect> YardCamera::FocusGround(const YardLayout& layout) {
    const glm::vec3 lo = layout.cameraBoundsMin;
    const glm::vec3 hi = layout.cameraBoundsMax;
    float shore = hi.z;
    for (const GroundRect& water : layout.water) {
        shore = std::min(shore, water.minZ);
    }
    const SaleYardLayout& sale = layout.saleYard;
    // Inside out along x, so the gates set both ends: on map 0, gates at x 0, 18 and 36 of width 7
    // give -3.5 to 39.5.
    GroundRect gates{hi.x, shore, lo.x, shore};
    for (const glm::vec3& gate : sale.gates) {
        gates.minX = std::min(gates.minX, gate.x - sale.gateWidth * 0.5f);
        gates.maxX = std::max(gates.maxX, gate.x + sale.gateWidth * 0.5f);
        gates.maxZ = std::max(gates.maxZ, gate.z);
    }
    const glm::vec3 berth = sale.testPlace;
    // On map 0 the channel patch runs from x 0 to 60.5 and overlaps the berth's, which starts at
    // 59.4, so the two join up.
    const GroundRect rects[] = {
        {lo.x, lo.z, hi.x, shore},
        gates,
        {berth.x - kBerthHalfWidth, shore, berth.x + kBerthHalfWidth, berth.z + kBerthReach},
        // The channel a launched ship takes from its gate to the berth, where the camera that
        // follows it goes too.
        {std::min(gates.minX, berth.x) + kChannelInset, berth.z - kChannelHalfWidth,
         std::max(gates.maxX, berth.x) - kChannelInset, berth.z + kChannelHalfWidth},
    };
    std::vector<GroundRect> out;
    for (GroundRect r : rects) {
        r.minX = std::max(r.minX, lo.x);
        r.maxX = std::min(r.maxX, hi.x);
        r.minZ = std::max(r.minZ, lo.z);
        r.maxZ = std::min(r.maxZ, hi.z);
        // A patch left without width or depth by the cut is dropped, as the gate strip is when the
        // shore lies at hi.z.
        if (r.minX < r.maxX && r.minZ < r.maxZ) {
            out.push_back(r);
        }
    }
    return out;
}

CameraHandler* YardCamera::Attach(eng::Engine& engine, const YardLayout& layout,
                                  const YardObjects& yard) {
    (void)engine;
    if (!yard.camera || !yard.camera->gameObject->transform.Parent()) {
        return nullptr;
    }
    eng::GameObject* rig = yard.camera->gameObject;
    const Bounds bounds = ViewBounds(layout, *rig->transform.Parent()->gameObject);
    auto* handler = rig->AddComponent<CameraHandler>();
    handler->executionOrder = StartOrder::kRest;
    handler->cameraObject = rig;
    handler->MAX_ZOOM = kMaxZoom;
    handler->MIN_ZOOM = kMinZoom;
    handler->MIN_X = bounds.min.x;
    handler->MAX_X = bounds.max.x;
    handler->MIN_Y = bounds.min.y;
    handler->MAX_Y = bounds.max.y;
    // After the pan's own update, so a touch in this frame is the player's.
    rig->AddComponent<MomentCamera>()->executionOrder = StartOrder::kRest;
    rig->AddComponent<SlowLight>();
    const eng::Transform& frame = *rig->transform.Parent();
    for (const GroundRect& r : FocusGround(layout)) {
        // The corners go round the patch in order, so the area is an outline that does not cross
        // itself. In the turned frame it is no longer an upright box, hence four points.
        const glm::vec3 corners[4] = {{r.minX, 0.0f, r.minZ},
                                      {r.maxX, 0.0f, r.minZ},
                                      {r.maxX, 0.0f, r.maxZ},
                                      {r.minX, 0.0f, r.maxZ}};
        ViewFocus::Area area;
        for (const glm::vec3& corner : corners) {
            const glm::vec3 local = frame.InverseTransformPoint(corner);
            area.push_back({local.x, local.y});
        }
        handler->viewFocus.Add(std::move(area));
    }
    return handler;
}

eng::GameObject* YardCamera::ViewMarker(eng::Engine& engine, const YardObjects& yard,
                                        const char* name, const glm::vec3& subject,
                                        float screenHeight) {
    if (!yard.camera || !yard.camera->gameObject->transform.Parent()) {
        return nullptr;
    }
    eng::Transform& rig = yard.camera->gameObject->transform;
    eng::Transform* frame = rig.Parent();
    const glm::vec3 local = frame->InverseTransformPoint(subject);
    eng::GameObject* marker = engine.CreateGameObject(name, frame);
    // The resting view is 2 * 16 = 32 units high. A screenHeight of 0.75 gives -8: the marker lies
    // 8 below the subject, which then shows three quarters of the way up. This holds at the widest
    // zoom only.
    const float raise = (0.5f - screenHeight) * 2.0f * kMaxZoom;
    marker->transform.localPosition = {local.x, local.y + raise, rig.localPosition.z};
    return marker;
}

}  // namespace qf

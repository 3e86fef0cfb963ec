#include "game/camera/MomentCamera.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/camera/CameraHandler.hpp"
#include "game/core/DataManager.hpp"
#include "game/core/YardHud.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

void MomentCamera::Awake() {
    instance = eng::WeakRef<MomentCamera>(this);
}

void MomentCamera::OnDestroy() {
    if (instance.Get() == this) {
        instance = eng::WeakRef<MomentCamera>();
    }
}

bool MomentCamera::PlayerNeeded() const {
    const DataManager* data = DataManager::Instance();
    if (!data || data->state.numTutorialStep < LessonStep::Finished) {
        return true;
    }
    const YardHud* ui = hud.Get();
    if (!ui) {
        return true;
    }
    for (const eng::GameObject* popup :
         {ui->popupSetting, ui->popupLevelUp, ui->popupNoads, ui->popupEarning, ui->popupCaptain,
          ui->popupUpgrade, ui->popupSessionReward, ui->popupExit, ui->popupMap, ui->popupShop,
          ui->popupSaleUpgrade, ui->popupManager, ui->popupAds}) {
        if (popup && popup->ActiveInHierarchy()) {
            return true;
        }
    }
    return false;
}

bool MomentCamera::Touched() const {
    const eng::Input& input = GetInput();
    return input.TouchCount() > 0 || input.GetMouseButton(0) || input.MouseScroll() != 0.0f;
}

glm::vec2 MomentCamera::RigAt(const CameraHandler& handler) const {
    const glm::vec3& at = handler.gameObject->transform.localPosition;
    return {at.x, at.y};
}

glm::vec2 MomentCamera::InFrame(const CameraHandler& handler, const eng::GameObject& ship) const {
    // The rig's frame is turned like the camera: a point's x and y in it centre the view on it.
    const eng::Transform* frame = handler.gameObject->transform.Parent();
    const glm::vec3 world = ship.transform.Position();
    const glm::vec3 local = frame ? frame->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

glm::vec2 MomentCamera::Framing(const CameraHandler& handler, const eng::GameObject& ship) const {
    glm::vec2 goal = InFrame(handler, ship);
    if (const eng::Camera* camera = handler.ZoomedCamera()) {
        goal.x -= kSubjectRight * 2.0f * camera->orthographicSize * camera->Aspect();
    }
    return goal;
}

void MomentCamera::Chase(CameraHandler& handler, glm::vec2 goal, float dt) {
    // The chase runs on a point of its own: the rig, kept within the pan limits, may have to
    // go round water no view may centre on, and would stick at its edge if it chased itself.
    glm::vec3& at = handler.gameObject->transform.localPosition;
    at.x = goal.x;
    at.y = goal.y;
    handler.ClampRig();
    const glm::vec2 reachable = RigAt(handler);
    view += (reachable - view) * (1.0f - std::exp(-kChaseRate * dt));
    at.x = view.x;
    at.y = view.y;
    handler.ClampRig();
}

bool MomentCamera::MayLeave() const {
    return CameraHandler::Instance() && GetTime().unscaledTime - lastTouch >= kIdleSeconds &&
           !Touched() && !PlayerNeeded();
}

void MomentCamera::Go(eng::GameObject& ship) {
    const double now = GetTime().unscaledTime;
    if (phase == Phase::Home) {
        home = RigAt(*CameraHandler::Instance());
        view = home;
    }
    subject = eng::WeakRef<eng::GameObject>(&ship);
    phase = Phase::Follow;
    awayStart = now;
}

void MomentCamera::HoldFor(const eng::GameObject& ship, float seconds) {
    if ((phase == Phase::Follow || phase == Phase::Hold) && subject.Get() == &ship) {
        phase = Phase::Hold;
        holdUntil = GetTime().unscaledTime + seconds;
    }
}

void MomentCamera::OnLaunch(eng::GameObject& ship) {
    // One ship's story at a time, and a rest between stories: not every ship of a busy yard.
    if (!followsShips || phase != Phase::Home || story.Get() ||
        GetTime().unscaledTime < readyAgain || !MayLeave()) {
        return;
    }
    story = eng::WeakRef<eng::GameObject>(&ship);
    Go(ship);
}

void MomentCamera::OnTest(const eng::GameObject& ship) {
    HoldFor(ship, kHoldTest);
}

void MomentCamera::OnBuyer(eng::GameObject& ship) {
    if (story.Get() == &ship && (phase == Phase::Home || phase == Phase::Return) && MayLeave()) {
        Go(ship);
    }
}

void MomentCamera::OnSold(const eng::GameObject& ship) {
    if (story.Get() == &ship) {
        story = eng::WeakRef<eng::GameObject>();
        readyAgain = GetTime().unscaledTime + kCooldownSeconds;
    }
    HoldFor(ship, kHoldSale);
}

void MomentCamera::OnZoneOpened(eng::GameObject& place) {
    // Shown even when ships were followed of late: a new zone is rarer than a sale.
    zoneToShow = eng::WeakRef<eng::GameObject>(&place);
    zoneWaitUntil = GetTime().unscaledTime + kZoneWaitSeconds;
}

void MomentCamera::VisitZone(double now) {
    eng::GameObject* place = zoneToShow.Get();
    if (!place || now > zoneWaitUntil) {
        zoneToShow = eng::WeakRef<eng::GameObject>();
        return;
    }
    if (!followsShips || !CameraHandler::Instance() || now - lastTouch < kZoneIdleSeconds ||
        Touched() || PlayerNeeded()) {
        return;
    }
    zoneToShow = eng::WeakRef<eng::GameObject>();
    Go(*place);
    HoldFor(*place, kHoldZone);
}

void MomentCamera::Release() {
    // The player has the camera where it now is.
    phase = Phase::Home;
    subject = eng::WeakRef<eng::GameObject>();
    story = eng::WeakRef<eng::GameObject>();
    readyAgain = GetTime().unscaledTime + kCooldownSeconds;
}

void MomentCamera::SnapHome(CameraHandler* handler) {
    if (handler) {
        glm::vec3& at = handler->gameObject->transform.localPosition;
        at.x = home.x;
        at.y = home.y;
        handler->ClampRig();
    }
    Release();
}

void MomentCamera::Update() {
    const double now = GetTime().unscaledTime;
    if (Touched()) {
        lastTouch = now;
    }
    if (phase == Phase::Home) {
        VisitZone(now);
    }
    if (phase == Phase::Home) {
        return;
    }
    CameraHandler* handler = CameraHandler::Instance();
    if (!handler || Touched()) {
        zoneToShow = eng::WeakRef<eng::GameObject>();
        Release();
        return;
    }
    if (PlayerNeeded()) {
        // What the popup or the lesson is about is where the player left the camera.
        SnapHome(handler);
        return;
    }
    const float dt = GetTime().unscaledDeltaTime;
    const eng::GameObject* ship = subject.Get();
    if (phase != Phase::Return &&
        (!ship || now - awayStart > kLongestAway || (phase == Phase::Hold && now >= holdUntil))) {
        phase = Phase::Return;
        phaseStart = now;
    }
    if (phase == Phase::Return) {
        Chase(*handler, home, dt);
        if (glm::length(view - home) < 0.05f || now - phaseStart > kLongestReturn) {
            // Home between a ship's test and its sale; its story goes on.
            phase = Phase::Home;
            subject = eng::WeakRef<eng::GameObject>();
            if (!story.Get()) {
                readyAgain = std::max(readyAgain, now + kCooldownSeconds);
            }
        }
        return;
    }
    Chase(*handler, Framing(*handler, *ship), dt);
}

}  // namespace qf

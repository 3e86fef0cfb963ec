/*
 * Runs a zone's crane through timed tweens and two coroutines. RunCrane starts CauHangIE, which
 * carries one piece across and calls ApplyPart; that advances the zone's shared piece counter and
 * either asks the truck for the next piece or sets isFinish. Update polls isFinish and the zone's
 * saved availability flag, and starts CoWaitMoveShip when both allow a launch. Each of the
 * trolley, hook and jib has its own lock, which drops a new move while the last one runs.
 */
#include "game/yard/crane/StruckController.hpp"

#include "engine/anim/ParticleEffect.hpp"
#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/core/DataManager.hpp"
#include "game/settings/SoundManager.hpp"
#include "game/yard/GameManager.hpp"
#include "game/yard/crane/TransportCarController.hpp"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace qf {

// The resting position is stored for ReturnPath, and both ranges must be set before the first
// moves, which scale by them. The crane begins with its trolley at minValue and its hook at the
// top.
void StruckController::Start() {
    posCrane = transform->Position();
    rank = std::fabs(maxValue - minValue);
    rankHigh = std::fabs(maxHigh - minHigh);
    MoveTruot(0.0f);
    MoveCau(1.0f);
}

int StruckController::GlobalZone() const {
    const GameManager* game = GameManager::Instance();
    return game ? game->GlobalZone(workZone) : workZone;
}

void StruckController::MoveTruot(float value) {
    if (lockMoveTruot || !Truot) {
        return;
    }
    const float target = minValue + std::clamp(value, 0.0f, 1.0f) * rank;
    lockMoveTruot = true;
    GetEngine().tweens.LocalMoveX(*Truot, target, kTrolleySeconds)->OnComplete([this, target] {
        currentValue = target;
        lockMoveTruot = false;
    });
}

void StruckController::MoveCau(float value) {
    if (lockMoveHigh || !Moc) {
        return;
    }
    const float v = std::clamp(value, 0.0f, 1.0f);
    const float target = minHigh + v * rankHigh;
    lockMoveHigh = true;
    // The rope shrinks as the hook rises, over the same time so the two stay together: at 0.35 its
    // Y scale is 0.65, and at 1 it is 0.
    if (Day) {
        GetEngine().tweens.ScaleAxis(*Day, eng::Axis::Y, 1.0f - v, kHookSeconds);
    }
    GetEngine().tweens.LocalMoveY(*Moc, target, kHookSeconds)->OnComplete([this, target] {
        currentHigh = target;
        lockMoveHigh = false;
    });
}

void StruckController::Rotation(int direction, int angle) {
    if (lockRotate || !TrucXoay) {
        return;
    }
    // The angle adds up and is never wrapped: two calls of (1, 180) from 0 go to 180 and then 360,
    // so the jib keeps turning the same way.
    CurrentAngle += static_cast<float>(direction * angle);
    lockRotate = true;
    // Through the angle itself, not the short way: a half turn must go round, never stand still.
    eng::Transform* jib = TrucXoay;
    GetEngine()
        .tweens
        .To<float>([this] { return shownAngle; },
                   [this, jib](const float& a) {
                       shownAngle = a;
                       jib->localRotation =
                           glm::angleAxis(glm::radians(a), glm::vec3(0.0f, 1.0f, 0.0f));
                   },
                   CurrentAngle, kTurnSeconds)
        ->SetTarget(*this)
        .SetEase(eng::Ease::Linear)
        .OnComplete([this] { lockRotate = false; });
}

// The count of completed pieces is also the index of the next one, so this must run before
// ApplyPart raises it. Only z changes; the base keeps its x and height.
void StruckController::FindPath() {
    GameManager* game = GameManager::Instance();
    if (!game || workZone < 0 || workZone >= GameManager::kZones) {
        return;
    }
    const auto& pieces = game->listListDecorObject[static_cast<size_t>(workZone)];
    const int n = game->listNumPartDecorCompleted[static_cast<size_t>(workZone)];
    if (n < 0 || n >= static_cast<int>(pieces.size())) {
        return;
    }
    const glm::vec3 here = transform->Position();
    const float z = pieces[static_cast<size_t>(n)]->transform.Position().z;
    GetEngine()
        .tweens.Move(*transform, {here.x, here.y, z}, kTravelSeconds)
        ->SetEase(eng::Ease::Linear);
}

void StruckController::ReturnPath() {
    GetEngine().tweens.Move(*transform, posCrane, kTravelSeconds)->SetEase(eng::Ease::Linear);
}

// Each wait must give the previous move of the same part time to end, or its lock would swallow
// the next one. The last hook descent, for example, takes 1 s and has 1.0 + 0.5 s before the hook
// is raised. The piece is set down 11 s after the start, and the whole routine lasts 14.5 s.
eng::Routine StruckController::CauHangIE() {
    co_await eng::WaitForSeconds{0.5f};
    MoveTruot(0.1f);  // over the dock
    co_await eng::WaitForSeconds{1.5f};
    MoveCau(0.35f);  // down onto the piece
    co_await eng::WaitForSeconds{1.5f};
    MoveCau(1.0f);  // up with it
    co_await eng::WaitForSeconds{1.5f};
    MoveTruot(0.5f);
    co_await eng::WaitForSeconds{1.5f};
    Rotation(1, 180);  // round to the ship
    co_await eng::WaitForSeconds{2.0f};
    MoveTruot(0.8f);
    FindPath();
    co_await eng::WaitForSeconds{1.5f};
    MoveCau(0.9f);  // onto the piece's place
    co_await eng::WaitForSeconds{1.0f};
    ApplyPart();
    co_await eng::WaitForSeconds{0.5f};
    MoveCau(1.0f);
    ReturnPath();
    co_await eng::WaitForSeconds{1.0f};
    Rotation(1, 180);  // back round to the dock
    co_await eng::WaitForSeconds{2.0f};
}

void StruckController::RunCrane() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayCrane();
    }
    StartCoroutine(CauHangIE());
}

void StruckController::ApplyPart() {
    GameManager* game = GameManager::Instance();
    if (!game || workZone < 0 || workZone >= GameManager::kZones) {
        return;
    }
    const size_t zone = static_cast<size_t>(workZone);
    const auto& pieces = game->listListDecorObject[zone];
    const auto& copies = game->listListDecorTransportObject[zone];
    // A reference into the game manager's list, so the increment below is what moves FindPath and
    // the next delivery on to the following piece.
    int& n = game->listNumPartDecorCompleted[zone];
    if (n < 0 || n >= static_cast<int>(pieces.size())) {
        return;
    }
    eng::GameObject* piece = pieces[static_cast<size_t>(n)];
    if (effectSmoke) {
        effectSmoke->transform.SetPosition(piece->transform.Position());
        effectSmoke->SetActive(true);
        if (auto* smoke = effectSmoke->GetComponent<eng::ParticleEffect>()) {
            smoke->Play();
            smokeShown = smoke;
        }
    }
    piece->SetActive(true);
    if (n < static_cast<int>(copies.size())) {
        copies[static_cast<size_t>(n)]->SetActive(false);
    }
    n += 1;
    TransportCarController* truck =
        truckObject ? truckObject->GetComponent<TransportCarController>() : nullptr;
    if (truck) {
        // Marked finished before the next request, because TransportDecor ignores a call while a
        // delivery is under way.
        truck->isfinishloop = true;
    }
    // With 5 copies, a count going from 3 to 4 asks for another delivery; going from 4 to 5 falls
    // through and makes the ship ready.
    if (n < static_cast<int>(copies.size())) {
        if (truck) {
            truck->TransportDecor(workZone);
        }
        return;
    }
    isFinish = true;
    if (game->hooks.shipReady) {
        game->hooks.shipReady(workZone);
    }
}

void StruckController::Update() {
    // The set-down puff rests hidden once it has blown away.
    if (smokeShown && !smokeShown->IsPlaying()) {
        smokeShown->gameObject->SetActive(false);
        smokeShown = nullptr;
    }
    // isFinish stays true for the first second of the launch, so launching is what stops a second
    // coroutine from starting in the next frame.
    if (!isFinish || launching) {
        return;
    }
    // Said once per wait: a ship can wait for its zone for hours.
    if (!waitLogged) {
        GetLog().Write("finish");
        waitLogged = true;
    }
    DataManager* data = DataManager::Instance();
    if (!data || !data->IsLoaded() || data->state.listZoneIsAvailable[GlobalZone()] != 1) {
        return;
    }
    GetLog().Write("new ship");
    launching = true;
    StartCoroutine(CoWaitMoveShip());
}

eng::Routine StruckController::CoWaitMoveShip() {
    GameManager* game = GameManager::Instance();
    const int zone = workZone;
    eng::GameObject* burst = game && zone < static_cast<int>(game->listEffectCoinBlast.size())
                                 ? game->listEffectCoinBlast[static_cast<size_t>(zone)]
                                 : nullptr;
    if (burst) {
        burst->SetActive(true);
    }
    co_await eng::WaitForSeconds{1.0f};
    // The ready flag and the zone's turn go in the step that moves the ship, so a save at any
    // moment holds either the ready hull or the launched ship, never both.
    isFinish = false;
    waitLogged = false;
    if (DataManager* data = DataManager::Instance(); data && data->IsLoaded()) {
        // Uses up the zone's turn: the next ready ship waits in Update until the flag is 1 again.
        data->state.listZoneIsAvailable[GlobalZone()] = 0;
    }
    // Fetched again, since the manager found before the wait may be gone a second later.
    if ((game = GameManager::Instance())) {
        game->MoveShip(zone);
    }
    co_await eng::WaitForSeconds{1.0f};
    if (burst) {
        burst->SetActive(false);
    }
    // Cleared a second after the ship moves, so IsLaunching holds for about 2 s in all.
    launching = false;
}

}  // namespace qf

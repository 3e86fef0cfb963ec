/*
 * Keeps four trucks driving in independent loops. Each routine places its truck, starts its
 * tweens, waits a random time and then starts a fresh run of itself before ending. The shortest
 * wait is longer than the drive, so a truck has arrived before it jumps back.
 */
#include "game/yard/traffic/EnviController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace qf {

void EnviController::Start() {
    StartCoroutine(SetTruck1Path());
    StartCoroutine(SetTruck2Path());
    StartCoroutine(SetTruck3Path());
    StartCoroutine(SetTruck4Path());
}

eng::Routine EnviController::SetTruck1Path() {
    // This truck needs a third waypoint for its second leg; with fewer its loop ends for good.
    if (!Drivable(truck1, listTruck1Pos, 3)) {
        co_return;
    }
    truck1->transform.SetEulerAngles({0.0f, 180.0f, 0.0f});
    DriveFirstLeg(truck1, listTruck1Pos, 3.0f);
    // The second leg waits 4 s from the start of the iteration.
    GetEngine()
        .tweens.Move(truck1->transform, listTruck1Pos[2]->transform.Position(), 2.0f)
        ->SetDelay(4.0f)
        .SetEase(eng::Ease::Linear)
        .SetLooksOnly();
    co_await eng::WaitForSeconds{GetEffectsRandom().Range(7.0f, 9.0f)};
    StartCoroutine(SetTruck1Path());
}

eng::Routine EnviController::SetTruck2Path() {
    if (!Drivable(truck2, listTruck2Pos, 2)) {
        co_return;
    }
    DriveFirstLeg(truck2, listTruck2Pos, 5.0f);
    // The drive takes 5 s, which leaves a pause of 1 to 3 s at the end.
    co_await eng::WaitForSeconds{GetEffectsRandom().Range(6.0f, 8.0f)};
    StartCoroutine(SetTruck2Path());
}

eng::Routine EnviController::SetTruck3Path() {
    if (!Drivable(truck3, listTruck3Pos, 2)) {
        co_return;
    }
    DriveFirstLeg(truck3, listTruck3Pos, 6.0f);
    co_await eng::WaitForSeconds{GetEffectsRandom().Range(7.0f, 9.0f)};
    StartCoroutine(SetTruck3Path());
}

eng::Routine EnviController::SetTruck4Path() {
    if (!Drivable(truck4, listTruck4Pos, 2)) {
        co_return;
    }
    DriveFirstLeg(truck4, listTruck4Pos, 6.0f);
    co_await eng::WaitForSeconds{GetEffectsRandom().Range(7.0f, 9.0f)};
    StartCoroutine(SetTruck4Path());
}

}  // namespace qf

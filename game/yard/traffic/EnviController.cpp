#include "game/yard/traffic/EnviController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace qf {

namespace {

bool Drivable(const eng::GameObject* truck, const std::vector<eng::GameObject*>& points,
              size_t needed) {
    return truck && points.size() >= needed;
}

}  // namespace

void EnviController::Start() {
    StartCoroutine(SetTruck1Path());
    StartCoroutine(SetTruck2Path());
    StartCoroutine(SetTruck3Path());
    StartCoroutine(SetTruck4Path());
}

eng::Routine EnviController::SetTruck1Path() {
    if (!Drivable(truck1, listTruck1Pos, 3)) {
        co_return;
    }
    auto& tweens = GetEngine().tweens;
    truck1->transform.SetEulerAngles({0.0f, 180.0f, 0.0f});
    truck1->transform.SetPosition(listTruck1Pos[0]->transform.Position());
    tweens.Move(truck1->transform, listTruck1Pos[1]->transform.Position(), 3.0f)
        ->SetEase(eng::Ease::Linear);
    // The second leg waits 4 s from the start of the iteration.
    tweens.Move(truck1->transform, listTruck1Pos[2]->transform.Position(), 2.0f)
        ->SetDelay(4.0f)
        .SetEase(eng::Ease::Linear);
    co_await eng::WaitForSeconds{GetRandom().Range(7.0f, 9.0f)};
    StartCoroutine(SetTruck1Path());
}

float EnviController::OneLeg(eng::GameObject* truck, const std::vector<eng::GameObject*>& points,
                             float seconds, float waitMin, float waitMax) {
    truck->transform.SetPosition(points[0]->transform.Position());
    GetEngine()
        .tweens.Move(truck->transform, points[1]->transform.Position(), seconds)
        ->SetEase(eng::Ease::Linear);
    return GetRandom().Range(waitMin, waitMax);
}

eng::Routine EnviController::SetTruck2Path() {
    if (!Drivable(truck2, listTruck2Pos, 2)) {
        co_return;
    }
    co_await eng::WaitForSeconds{OneLeg(truck2, listTruck2Pos, 5.0f, 6.0f, 8.0f)};
    StartCoroutine(SetTruck2Path());
}

eng::Routine EnviController::SetTruck3Path() {
    if (!Drivable(truck3, listTruck3Pos, 2)) {
        co_return;
    }
    co_await eng::WaitForSeconds{OneLeg(truck3, listTruck3Pos, 6.0f, 7.0f, 9.0f)};
    StartCoroutine(SetTruck3Path());
}

eng::Routine EnviController::SetTruck4Path() {
    if (!Drivable(truck4, listTruck4Pos, 2)) {
        co_return;
    }
    co_await eng::WaitForSeconds{OneLeg(truck4, listTruck4Pos, 6.0f, 7.0f, 9.0f)};
    StartCoroutine(SetTruck4Path());
}

}  // namespace qf

#include "game/yard/traffic/DecorManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/tween/TweenManager.hpp"

namespace qf {

void DecorManager::Start() {
    if (truckTemplate) {
        truck3 = GetEngine().Instantiate(truckTemplate, panelDecor);
        truck4 = GetEngine().Instantiate(truckTemplate, panelDecor);
    }
    StartCoroutine(SetTruck3Path());
    StartCoroutine(SetTruck4Path());
}

float DecorManager::Cross(eng::GameObject* truck, const std::vector<eng::GameObject*>& points,
                          float yaw) {
    // The last crossing's move ends in this very frame; it must not carry the truck back over.
    GetEngine().tweens.Kill(*truck);
    truck->transform.SetEulerAngles({0.0f, yaw, 0.0f});
    // A whole number of seconds, 15 to 19, for the drive and again for the wait: the truck
    // reaches its end as the next crossing puts it back at the start.
    const float d = static_cast<float>(GetEffectsRandom().Range(15, 20));
    DriveFirstLeg(truck, points, d);
    return d;
}

eng::Routine DecorManager::SetTruck3Path() {
    if (!Drivable(truck3, listTruck3Pos, 2)) {
        co_return;
    }
    co_await eng::WaitForSeconds{Cross(truck3, listTruck3Pos, 180.0f)};
    StartCoroutine(SetTruck3Path());
}

eng::Routine DecorManager::SetTruck4Path() {
    if (!Drivable(truck4, listTruck4Pos, 2)) {
        co_return;
    }
    co_await eng::WaitForSeconds{Cross(truck4, listTruck4Pos, 0.0f)};
    StartCoroutine(SetTruck4Path());
}

}  // namespace qf

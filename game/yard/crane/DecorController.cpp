#include "game/yard/crane/DecorController.hpp"

#include "engine/core/Engine.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/GameObject.hpp"
#include "game/yard/crane/TransportCarController.hpp"
#include "game/yard/crane/TruckController.hpp"

namespace qf {

void DecorController::ResetAtDock() {
    isMove = false;
    distance = 0.0f;
    if (auto* box = gameObject->GetComponent<eng::Collider>()) {
        box->SetEnabled(true);
    }
    transform->localPosition = glm::vec3(0.0f);
    transform->localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void DecorController::OnTriggerEnter(eng::Collider* other) {
    if (isMove || !other || !other->gameObject->CompareTag(kHookTag)) {
        return;
    }
    isMove = true;
    WakeUpdates();
    distance = other->transform->Position().y - transform->Position().y;
    // Hanging from the hook it needs no more contact; its trigger rests until the next delivery.
    if (auto* box = gameObject->GetComponent<eng::Collider>()) {
        box->SetEnabled(false);
    }
    if (TruckController* trucks = TruckController::Instance()) {
        if (TransportCarController* truck = trucks->Truck(workZone)) {
            truck->TruckReturn(workZone);
        }
    }
}

void DecorController::LateUpdate() {
    if (!isMove) {
        SleepUpdates();  // nothing to follow until the hook picks it up
        return;
    }
    if (!GetEngine().presenting) {
        // Hanging from the hook it is only there to be seen (its trigger is off): the first
        // shown frame puts it under the hook again.
        RestWhileUnseen();
        return;
    }
    const TruckController* trucks = TruckController::Instance();
    const eng::GameObject* pick = trucks ? trucks->PickPoint(workZone) : nullptr;
    if (pick) {
        transform->SetPosition(pick->transform.Position() - glm::vec3(0.0f, distance, 0.0f));
    }
}

}  // namespace qf

/*
 * Rewrites the rotation on enable and in each LateUpdate, zeroing pitch and roll.
 */
#include "game/sale/YawLock.hpp"

#include "engine/scene/GameObject.hpp"

namespace qf {

void YawLock::OnEnable() {
    Apply();
}

void YawLock::LateUpdate() {
    Apply();
}

void YawLock::Apply() {
    transform->SetEulerAngles({0.0f, yaw, 0.0f});
}

}  // namespace qf

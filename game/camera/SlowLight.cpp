#include "game/camera/SlowLight.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/scene/GameObject.hpp"

#include <cmath>

namespace qf {

void SlowLight::LateUpdate() {
    if (!GetEngine().presenting) {
        RestWhileUnseen();  // the first shown frame takes up the light of its time
        return;
    }
    auto* camera = gameObject->GetComponent<eng::Camera>();
    if (!camera) {
        return;
    }
    constexpr double kTwoPi = 6.283185307179586;
    const auto w = static_cast<float>(
        std::sin(kTwoPi * std::fmod(GetTime().time, kCycleSeconds) / kCycleSeconds));
    // w > 0: a low warm sun under a paler sky; w < 0: a cool clear noon.
    const float d = kDepth * w;
    camera->sunTint = {1.0f + d, 1.0f + d * 0.3f, 1.0f - d * 0.9f};
    camera->skyTint = {1.0f - d * 0.4f, 1.0f - d * 0.1f, 1.0f + d * 0.5f};
}

}  // namespace qf

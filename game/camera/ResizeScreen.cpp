/*
 * Resize sets the size for the screen's shape at once, then AnimZoomCamera widens it steadily;
 * both do nothing without mainCamera.
 */
#include "game/camera/ResizeScreen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/UiTweens.hpp"

namespace qf {

float ResizeScreen::SizeFor(float heightOverWidth) {
    if (heightOverWidth >= 2.3f) {
        return 30.0f;
    }
    if (heightOverWidth >= 2.0f) {
        return 28.0f;
    }
    if (heightOverWidth >= 1.7f) {
        return 23.0f;
    }
    return 21.0f;
}

void ResizeScreen::Resize() {
    if (!mainCamera) {
        return;
    }
    const float aspect = mainCamera->Aspect();
    // Aspect is width over height, hence the inversion: 1080 by 2160 gives 2.0 and size 28, which
    // then widens to 35. A zero aspect counts as square, size 21.
    const float size = SizeFor(aspect > 0.0f ? 1.0f / aspect : 1.0f);
    mainCamera->orthographicSize = size;
    AnimZoomCamera(size);
}

void ResizeScreen::AnimZoomCamera(float value) {
    if (!mainCamera) {
        return;
    }
    eng::UiTweens::OrthographicSize(GetEngine().tweens, *mainCamera, value + kWiderBy,
                                    kWiderSeconds)
        ->SetEase(eng::Ease::Linear);
}

}  // namespace qf

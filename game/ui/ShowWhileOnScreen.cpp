/*
 * Compares the watched rectangle's screen bounds with the screen size each frame and shows or
 * hides the plate to match.
 */
#include "game/ui/ShowWhileOnScreen.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/Show.hpp"

namespace qf {

void ShowWhileOnScreen::LateUpdate() {
    if (!plate) {
        return;
    }
    bool shown = false;
    if (watched && watched->gameObject->ActiveInHierarchy()) {
        const eng::Rect r = watched->ScreenBounds();
        const eng::Engine& engine = GetEngine();
        // Touching an edge still counts: on a 1080-wide screen a right side at 1080 passes, at
        // 1081 it does not.
        shown = r.min.x >= 0.0f && r.min.y >= 0.0f &&
                r.max.x <= static_cast<float>(engine.screen.width) &&
                r.max.y <= static_cast<float>(engine.screen.height);
    }
    Show(plate, shown);
}

}  // namespace qf
